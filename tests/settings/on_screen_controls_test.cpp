// The on-screen control sets driven by fingers: wheel, joystick, pedals and touch buttons, alone and
// together, and what a hidden or covered control does.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/controls/drive_button.h"
#include "platform/vehicle/controls/joystick.h"
#include "platform/vehicle/controls/on_screen_drive_input.h"
#include "platform/vehicle/controls/steering_wheel.h"
#include "platform/vehicle/steering_tuning.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A 1280 x 720 canvas (one canvas unit per pixel) with a steering wheel, a joystick and four drive
// buttons, each a square whose centre is given in window pixels.
class OnScreenControlsTest : public ::testing::Test {
protected:
    static constexpr Vec2 kWheelCentre{200, 520};
    static constexpr float kWheelRadius = 120;
    static constexpr Vec2 kStickCentre{640, 520};
    static constexpr float kStickRadius = 100;
    static constexpr Vec2 kGas{1180, 560};
    static constexpr Vec2 kBrake{1060, 560};
    static constexpr Vec2 kLeft{100, 300};
    static constexpr Vec2 kRight{260, 300};

    OnScreenControlsTest()
        : input_(engine_.AddSystem<InputState>()), drive_(engine_.System<OnScreenDriveInput>()) {
        engine_.GetLog().Mute();
        engine_.GetLog().StartCapture();
        auto canvas = std::make_unique<SceneObject>("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject& wheelObject = Square(*canvas, "steeringWheel", kWheelCentre, kWheelRadius * 2);
        wheel_ = &wheelObject.AddComponent<SteeringWheel>();
        wheel_->marker = Square(wheelObject, "marker", kWheelCentre, 30);
        SceneObject& stickObject = Square(*canvas, "joystick", kStickCentre, kStickRadius * 2);
        stick_ = &stickObject.AddComponent<Joystick>();
        SceneObject& knob = Square(stickObject, "handle", kStickCentre, 60);
        stick_->handle = knob;
        gas_ = &AddButton(*canvas, "gas", kGas, DriveAxis::Throttle);
        brake_ = &AddButton(*canvas, "brake", kBrake, DriveAxis::Brake);
        left_ = &AddButton(*canvas, "left", kLeft, DriveAxis::SteerLeft);
        right_ = &AddButton(*canvas, "right", kRight, DriveAxis::SteerRight);
        canvas_ = &engine_.GetScene().Adopt(std::move(canvas));
        engine_.Tick(kFrame);
    }

    // A square of side `side` centred on `centre` (window pixels), placed in a parent that covers
    // the screen or in the joystick, which is centred on its own centre.
    static SceneObject& Square(SceneObject& parent, const char* name, Vec2 centre, float side) {
        SceneObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<UiRect>();
        rect.size = {side, side};
        if (parent.GetComponent<Canvas>() != nullptr) {
            rect.anchorMin = rect.anchorMax = {0, 0};
            rect.offset = centre;
        }
        object.AddComponent<Image>();
        return object;
    }
    DriveButton& AddButton(SceneObject& canvas, const char* name, Vec2 centre, DriveAxis axis) {
        auto& button = Square(canvas, name, centre, 100).AddComponent<DriveButton>();
        button.axis = axis;
        return button;
    }

    void Down(int finger, Vec2 at) {
        Frame([&] { input_.TouchDown(finger, at); });
    }
    void Move(int finger, Vec2 to) {
        Frame([&] { input_.TouchMove(finger, to); });
    }
    void Up(int finger) {
        Frame([&] { input_.TouchUp(finger); });
    }
    template <class F>
    void Frame(F&& change) {
        change();
        engine_.Tick(kFrame);
    }
    // Drags `finger` around the wheel's centre at `radius` from `fromDegrees` to `toDegrees`
    // (clockwise from +x on the screen), in steps of at most 10 degrees.
    void Circle(int finger, float fromDegrees, float toDegrees, float radius = 80) {
        const int steps = static_cast<int>(std::ceil(std::abs(toDegrees - fromDegrees) / 10));
        for (int i = 1; i <= steps; ++i) {
            const float degrees = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps;
            Move(finger, OnCircle(degrees, radius));
        }
    }
    static Vec2 OnCircle(float degrees, float radius = 80) {
        const float radians = degrees * 3.14159265f / 180;
        return kWheelCentre + Vec2(std::cos(radians), std::sin(radians)) * radius;
    }
    VehicleInput Drive() const { return drive_.Combined(); }
    Vec2 Marker() const { return wheel_->marker->GetComponent<UiRect>()->offset; }

    Engine engine_;
    InputState& input_;
    OnScreenDriveInput& drive_;
    SceneObject* canvas_ = nullptr;
    SteeringWheel* wheel_ = nullptr;
    Joystick* stick_ = nullptr;
    DriveButton* gas_ = nullptr;
    DriveButton* brake_ = nullptr;
    DriveButton* left_ = nullptr;
    DriveButton* right_ = nullptr;
};

TEST_F(OnScreenControlsTest, DraggingTheWheelAroundItsCentreSteersByTheAngleTravelled) {
    Down(1, OnCircle(-90));  // top of the wheel
    EXPECT_FLOAT_EQ(Drive().steer, 0);
    Circle(1, -90, 0);  // a quarter turn clockwise
    EXPECT_NEAR(wheel_->Angle(), 90, 0.01);
    EXPECT_NEAR(Drive().steer, 0.5, 1e-4);
    EXPECT_FLOAT_EQ(Drive().throttle, 0);
    // The marker on the wheel's top has gone round to the right of the rim (0.8 of 120 units out).
    EXPECT_NEAR(Marker().x, 96, 0.01);
    EXPECT_NEAR(Marker().y, 0, 0.01);

    // Through the left side, where the finger's direction wraps from +180 to -180 degrees.
    Circle(1, 0, -200);
    EXPECT_NEAR(Drive().steer, -110.0f / 180, 1e-4);
    Circle(1, -200, -400);  // further than a full lock: held at full left
    EXPECT_FLOAT_EQ(Drive().steer, -1);
    Circle(1, -400, -360);
    EXPECT_NEAR(Drive().steer, -140.0f / 180, 1e-4);  // turning back counts from the lock, not the finger

    // A finger that slides off the wheel keeps steering; near the centre it holds still.
    Move(1, kWheelCentre + Vec2(3, 2));
    EXPECT_NEAR(Drive().steer, -140.0f / 180, 1e-4);
    Move(1, OnCircle(0, 400));
    EXPECT_NEAR(Drive().steer, -140.0f / 180, 1e-4);
}

TEST_F(OnScreenControlsTest, AWheelAFingerLetsGoOfSpringsBackToStraightAtItsReturnSpeed) {
    Down(1, OnCircle(-90));
    Circle(1, -90, 0);
    Up(1);  // 1/60 s of return at 540 degrees per second: 9 degrees
    EXPECT_NEAR(wheel_->Angle(), 81, 0.01);
    for (int i = 0; i < 8; ++i) {
        engine_.Tick(kFrame);
    }
    EXPECT_NEAR(wheel_->Angle(), 9, 0.01);
    engine_.Tick(kFrame);
    engine_.Tick(kFrame);
    EXPECT_FLOAT_EQ(wheel_->Angle(), 0);  // stops at straight, never swings past it
    EXPECT_NEAR(Marker().x, 0, 1e-4);
    EXPECT_NEAR(Marker().y, -96, 1e-4);
    EXPECT_FLOAT_EQ(Drive().steer, 0);

    // A new grip starts from where the wheel is, wherever the finger lands.
    Down(2, OnCircle(45));
    Circle(2, 45, 90);
    EXPECT_NEAR(Drive().steer, 0.25, 1e-4);
}

TEST_F(OnScreenControlsTest, TheWheelShowsTheSteeringKeysWithoutSteeringItself) {
    input_.SetKey(Key::D, true);
    for (int i = 0; i < 30; ++i) {  // half a second: past full lock at 540 degrees per second
        engine_.Tick(kFrame);
    }
    EXPECT_FLOAT_EQ(wheel_->ShownAngle(), 180);
    EXPECT_NEAR(Marker().x, 0, 1e-3);
    EXPECT_NEAR(Marker().y, 96, 1e-3);
    EXPECT_FLOAT_EQ(wheel_->Angle(), 0);
    EXPECT_FLOAT_EQ(Drive().steer, 0) << "the keys steer the tractor themselves, not through the wheel";

    input_.SetKey(Key::D, false);
    engine_.Tick(kFrame);
    EXPECT_NEAR(wheel_->ShownAngle(), 171, 0.01);
    // A finger takes the wheel from where it stands, not from the angle the keys showed.
    Down(1, OnCircle(-90));
    EXPECT_FLOAT_EQ(wheel_->ShownAngle(), 0);
}

TEST_F(OnScreenControlsTest, AWheelTheMouseLetsGoOfHoldsItsAngleThroughThePedalItThenHolds) {
    const int mouse = Touch::kMouse;
    Down(mouse, OnCircle(-90));
    Circle(mouse, -90, 0);
    Up(mouse);
    for (int i = 0; i < 30; ++i) {
        engine_.Tick(kFrame);
    }
    EXPECT_NEAR(Drive().steer, 0.5, 1e-4) << "the mouse cannot hold the wheel and a pedal at once";

    // GAS with the same pointer drives round the bend.
    Down(mouse, kGas);
    for (int i = 0; i < 30; ++i) {
        engine_.Tick(kFrame);
    }
    EXPECT_FLOAT_EQ(Drive().throttle, 1);
    EXPECT_NEAR(Drive().steer, 0.5, 1e-4);

    // Let go of the pedal, the wheel springs back.
    Up(mouse);
    for (int i = 0; i < 12; ++i) {
        engine_.Tick(kFrame);
    }
    EXPECT_FLOAT_EQ(Drive().steer, 0);
    EXPECT_FLOAT_EQ(Drive().throttle, 0);

    // Taken again while held, it turns on from where it is.
    Down(mouse, OnCircle(-90));
    Circle(mouse, -90, -45);
    Up(mouse);
    Down(mouse, OnCircle(-90));
    Circle(mouse, -90, -45);
    EXPECT_NEAR(Drive().steer, 0.5, 1e-4);
}

TEST_F(OnScreenControlsTest, TheJoystickMapsItsHandlePositionToSteerThrottleAndBrake) {
    struct Case {
        const char* name;
        Vec2 finger;  // from the ring's centre, window pixels
        float steer;
        float throttle;
        float brake;
        Vec2 handle;  // the handle's offset, canvas units
    };
    const float diagonal = (std::sqrt(0.5f) - 0.1f) / 0.9f;
    const Case cases[] = {
        {"right edge", {100, 0}, 1, 0, 0, {100, 0}},
        {"forward", {0, -100}, 0, 1, 0, {0, -100}},
        {"back", {0, 100}, 0, 0, 1, {0, 100}},
        {"half left", {-55, 0}, -0.5f, 0, 0, {-55, 0}},
        {"beyond the ring", {300, 0}, 1, 0, 0, {100, 0}},
        {"inside the dead zone", {5, -8}, 0, 0, 0, {5, -8}},
        {"forward right", {100, -100}, diagonal, diagonal, 0, {70.7107f, -70.7107f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Down(1, kStickCentre + Vec2(0, 20));
        Move(1, kStickCentre + c.finger);
        const VehicleInput drive = Drive();
        EXPECT_NEAR(drive.steer, c.steer, 1e-4);
        EXPECT_NEAR(drive.throttle, c.throttle, 1e-4);
        EXPECT_NEAR(drive.brake, c.brake, 1e-4);
        const Vec2 handle = stick_->handle->GetComponent<UiRect>()->offset;
        EXPECT_NEAR(handle.x, c.handle.x, 1e-3);
        EXPECT_NEAR(handle.y, c.handle.y, 1e-3);
        Up(1);
        EXPECT_FLOAT_EQ(Drive().throttle, 0);
        EXPECT_FLOAT_EQ(Drive().steer, 0);
        EXPECT_EQ(stick_->handle->GetComponent<UiRect>()->offset, Vec2(0, 0));
    }
}

TEST_F(OnScreenControlsTest, ThePlayersTuningShapesTheJoysticksAndTheWheelsSteerAtOnce) {
    SteeringTuning& tuning = engine_.System<SteeringTuning>();
    Down(1, kStickCentre + Vec2(0, 20));
    Move(1, kStickCentre + Vec2(-40, 0));
    EXPECT_NEAR(Drive().steer, -(0.4f - 0.1f) / 0.9f, 1e-4);
    tuning.joystick = {2, 0.3f};
    Move(1, kStickCentre + Vec2(-40, 0));
    EXPECT_NEAR(Drive().steer, -(0.4f - 0.3f) / 0.7f * 2, 1e-4) << "held, the stick follows the new tuning";
    Move(1, kStickCentre + Vec2(0, -25));
    EXPECT_FLOAT_EQ(Drive().throttle, 0) << "the dead zone holds forward too";
    tuning.invertSteer = true;
    Move(1, kStickCentre + Vec2(-40, 0));
    EXPECT_NEAR(Drive().steer, (0.4f - 0.3f) / 0.7f * 2, 1e-4);
    Up(1);

    tuning.wheel = {2, 0};
    Down(1, OnCircle(-90));
    Circle(1, -90, -45);  // an eighth of a turn: a quarter of the lock
    EXPECT_NEAR(Drive().steer, -0.5f, 1e-4) << "twice as sensitive, inverted";
    Up(1);
}

TEST_F(OnScreenControlsTest, EachDriveButtonRequestsItsAxisOnlyWhileHeld) {
    struct Case {
        Vec2 at;
        VehicleInput held;
    };
    const Case cases[] = {{kGas, {1, 0, 0}}, {kBrake, {0, 1, 0}}, {kLeft, {0, 0, -1}}, {kRight, {0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        Down(3, c.at);
        Move(3, c.at + Vec2(300, 0));  // sliding off does not let go
        EXPECT_FLOAT_EQ(Drive().throttle, c.held.throttle);
        EXPECT_FLOAT_EQ(Drive().brake, c.held.brake);
        EXPECT_FLOAT_EQ(Drive().steer, c.held.steer);
        Up(3);
        EXPECT_FLOAT_EQ(Drive().throttle + Drive().brake + std::abs(Drive().steer), 0);
    }
    // A finger that went down elsewhere does not press a button it slides onto.
    Down(4, {640, 100});
    Move(4, kGas);
    EXPECT_FLOAT_EQ(Drive().throttle, 0);
}

TEST_F(OnScreenControlsTest, TheWheelAndAPedalWorkTogetherWithTwoFingers) {
    Down(1, OnCircle(-90));
    Down(2, kGas);
    Circle(1, -90, -45);
    EXPECT_NEAR(Drive().steer, 0.25, 1e-4);
    EXPECT_FLOAT_EQ(Drive().throttle, 1);
    EXPECT_TRUE(gas_->IsHeld());

    Up(2);  // lifting the pedal's finger leaves the steering alone
    Down(3, kBrake);
    EXPECT_FLOAT_EQ(Drive().throttle, 0);
    EXPECT_FLOAT_EQ(Drive().brake, 1);
    EXPECT_NEAR(Drive().steer, 0.25, 1e-4);

    // Both fingers going down in the same frame each take their own control.
    Up(1);
    Up(3);
    for (int i = 0; i < 10; ++i) {
        engine_.Tick(kFrame);  // the wheel springs back
    }
    Frame([&] {
        input_.TouchDown(5, kLeft);
        input_.TouchDown(6, kGas);
    });
    EXPECT_FLOAT_EQ(Drive().steer, -1);
    EXPECT_FLOAT_EQ(Drive().throttle, 1);
}

TEST_F(OnScreenControlsTest, AHiddenControlStopsDrivingAndACoveredOneIsNotPressed) {
    Down(1, kGas);
    Down(2, OnCircle(-90));
    Circle(2, -90, 0);
    gas_->Object().SetActive(false);
    wheel_->Object().SetActive(false);
    EXPECT_FLOAT_EQ(Drive().throttle, 0);
    EXPECT_FLOAT_EQ(Drive().steer, 0);
    EXPECT_FLOAT_EQ(wheel_->Angle(), 0);
    engine_.Tick(kFrame);
    EXPECT_FLOAT_EQ(Drive().throttle, 0);

    // Shown again while the finger is still down, the pedal waits for a new touch.
    gas_->Object().SetActive(true);
    engine_.Tick(kFrame);
    EXPECT_FLOAT_EQ(Drive().throttle, 0);
    Up(1);

    // A panel on top of the brake takes the touch.
    Square(*canvas_, "pausePanel", kBrake, 300);
    Down(7, kBrake);
    EXPECT_FLOAT_EQ(Drive().brake, 0);
    EXPECT_FALSE(brake_->IsHeld());
}

TEST_F(OnScreenControlsTest, APressedButtonIsDarkenedAndGetsItsColourBack) {
    Image& image = *gas_->Object().GetComponent<Image>();
    image.color = {0.2f, 0.8f, 0.4f, 1};
    Down(1, kGas);
    EXPECT_NEAR(image.color.g, 0.56f, 1e-5);
    Up(1);
    EXPECT_EQ(image.color, (Color{0.2f, 0.8f, 0.4f, 1}));
}

TEST_F(OnScreenControlsTest, TheHeldControlsDriveTheLiveTractorAndLetGoOfItWhenReleased) {
    SceneObject& ground = engine_.GetScene().CreateObject("Ground");
    ground.AddComponent<GroundCollider>();
    auto tractor = [&](const char* name, float x) -> VehicleController& {
        auto object = std::make_unique<SceneObject>(name);
        object->SetLocalPosition({x, 0, 0});
        auto& chassis = object->AddComponent<BoxCollider>();
        chassis.size = {1.8f, 1.4f, 3.6f};
        chassis.center = {0, 1.3f, 0};
        object->AddComponent<Rigidbody>().mass = 3500;
        auto& controller = object->AddComponent<VehicleController>();
        controller.readDeviceInput = false;
        engine_.GetScene().Adopt(std::move(object));
        return controller;
    };
    VehicleController& driven = tractor("Tractor0", 0);
    VehicleController& parked = tractor("Tractor1", 10);
    parked.SetEnabled(false);

    Down(1, kGas);
    Down(2, OnCircle(-90));
    Circle(2, -90, -45);
    for (int i = 0; i < 120; ++i) {
        engine_.Tick(kFrame);
    }
    EXPECT_FLOAT_EQ(driven.Input().throttle, 1);
    EXPECT_NEAR(driven.Input().steer, 0.25, 1e-4);
    EXPECT_GT(driven.ForwardSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(parked.Input().throttle, 0);

    Up(1);
    Up(2);
    EXPECT_FLOAT_EQ(driven.Input().throttle, 0);
}

TEST(OnScreenControlsWithoutInput, SayThatTheyCannotDriveAndDoNothing) {
    Engine engine;
    engine.GetLog().Mute();
    engine.GetLog().StartCapture();
    SceneObject& pedal = engine.GetScene().CreateObject("gas");
    pedal.AddComponent<DriveButton>();
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    EXPECT_EQ(engine.GetLog().Count("[vehicle] gas:DriveButton: the engine has no touch input"), 1);
}

}  // namespace
}  // namespace furrow
