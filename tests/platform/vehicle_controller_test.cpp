// The tractor on a raycast vehicle: it drives, steers, brakes, reverses and stays on its wheels.
#include "platform/vehicle/vehicle_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <memory>

#include "physics_fixture.h"
#include "platform/input/input_state.h"
#include "platform/vehicle/vehicle_settings.h"

namespace furrow {
namespace {

using testing::PhysicsFixture;

// A tractor of 3.5 t with its chassis box above the wheels, standing on flat ground.
SceneObject& AddTractor(Engine& engine, Vec3 position) {
    auto tractor = std::make_unique<SceneObject>("Tractor");
    tractor->SetLocalPosition(position);
    auto& chassis = tractor->AddComponent<BoxCollider>();
    chassis.size = Vec3(1.8f, 1.4f, 3.6f);
    // Half of the 1.4 height below 1.3 puts the underside at 0.6, clear of the ground, so the box
    // does not carry the tractor.
    chassis.center = Vec3(0, 1.3f, 0);
    Rigidbody& body = tractor->AddComponent<Rigidbody>();
    body.mass = 3500;
    // Well below the middle of the box at 1.3, which makes the tractor harder to tip in turns.
    body.centerOfMass = Vec3(0, 0.7f, 0);
    // Added while the object is still outside the scene, so the body and collider are in place
    // before the controller first runs.
    tractor->AddComponent<VehicleController>();
    return engine.GetScene().Adopt(std::move(tractor));
}

class VehicleControllerTest : public PhysicsFixture {
protected:
    VehicleControllerTest()
        : tractor(AddTractor(engine, Vec3(0))), controller(*tractor.GetComponent<VehicleController>()) {
        // The tractor already exists, but the first step comes with the Drive below, so the ground
        // is there before it can fall.
        Ground();
        Drive({}, 1.0);  // settle on the springs
    }
    // The input is set once and holds for all the steps. Its fields are throttle, brake and steer,
    // in that order.
    void Drive(VehicleInput input, double seconds) {
        controller.SetInput(input);
        Steps(static_cast<int>(std::lround(seconds / Time::fixedDeltaTime)));
    }
    float Speed() const { return controller.ForwardSpeed(); }
    // The cosine of the lean: 1 is level and 0.95 is about 18 degrees.
    float Upright() const { return tractor.Up().y; }
    // Radians turned right of -Z.
    float Heading() const { return std::atan2(tractor.Forward().x, -tractor.Forward().z); }

    // Must stay above controller, which is initialised by looking up the component on this object.
    SceneObject& tractor;
    VehicleController& controller;
};

TEST_F(VehicleControllerTest, StandsStillOnItsWheelsWithoutInput) {
    const Vec3 start = tractor.Position();
    Drive({}, 3.0);
    EXPECT_NEAR(tractor.Position().y, 0.0f, 0.05f) << "the tyres stand on the origin plane";
    EXPECT_LT(glm::length(tractor.Position() - start), 0.01f) << "a standing tractor does not creep";
    EXPECT_GT(Upright(), 0.999f);
}

TEST_F(VehicleControllerTest, FullThrottleAcceleratesForwardToTopSpeedAndStaysUpright) {
    // From rest, speed after one second equals the acceleration in number, so the two can be
    // compared directly.
    Drive({1, 0, 0}, 1.0);
    EXPECT_NEAR(Speed(), controller.acceleration, 0.5f) << "one second at full throttle";
    Drive({1, 0, 0}, 6.0);
    EXPECT_NEAR(Speed(), controller.topSpeed, 0.3f);
    EXPECT_LT(tractor.Position().z, -30.0f) << "forward is -Z";
    EXPECT_NEAR(tractor.Position().x, 0.0f, 0.1f) << "straight on without steering";
    EXPECT_GT(Upright(), 0.999f);
}

TEST_F(VehicleControllerTest, SteeringTurnsTheWayAskedWithoutTippingEvenAtTopSpeed) {
    Drive({1, 0, 0}, 5.0);
    float lowest = 1;
    for (const float steer : {1.0f, -1.0f, 1.0f, -1.0f}) {
        const float before = Heading();
        // Splits one second into ten samples, so a lean that rises and recovers in mid-turn still
        // lowers the minimum.
        for (int i = 0; i < 10; ++i) {
            Drive({1, 0, steer}, 0.1);
            lowest = std::min(lowest, Upright());
        }
        // Brings the difference into -pi to pi, as the heading jumps at the seam: from 3.0 to -3.0
        // is -6.0 by subtraction but a right turn of 0.28.
        const float turned = std::remainder(Heading() - before, 2 * glm::pi<float>());
        // The product is positive when the turn goes the way of the steer, so one check serves
        // both sides: -0.5 turned at steer -1 gives 0.5.
        EXPECT_GT(turned * steer, 0.2f) << "steer " << steer << " turns " << (steer > 0 ? "right" : "left");
    }
    EXPECT_GT(lowest, 0.95f) << "full lock at top speed leans, never tips";
}

TEST_F(VehicleControllerTest, BrakeStopsThenHeldAtStandstillReversesAndThrottleStopsTheReverse) {
    Drive({1, 0, 0}, 5.0);
    Drive({0, 1, 0}, 1.5);
    EXPECT_LT(std::abs(Speed()), 0.5f) << "8 m/s braked at 6 m/s² stops within 1.5 s";
    // The same input as before: once the tractor stands, a held brake means reverse.
    Drive({0, 1, 0}, 3.0);
    EXPECT_TRUE(controller.IsReversing());
    EXPECT_NEAR(Speed(), -controller.reverseSpeed, 0.3f);
    // Only long enough to cancel the reverse, so the check below sets a lower bound and no forward
    // speed.
    Drive({1, 0, 0}, 0.6);
    EXPECT_FALSE(controller.IsReversing());
    EXPECT_GT(Speed(), -0.5f) << "throttle while rolling back brakes first";
    Drive({}, 2.0);
    EXPECT_LT(std::abs(Speed()), 0.05f) << "without input it rolls out and holds";
}

TEST_F(VehicleControllerTest, DrivesOverSmallBumpsAndStaysOnItsWheels) {
    // Six boxes 0.1 high rest on the ground from z = -15 to z = -45, wide enough to pass under the
    // wheels on both sides.
    for (int i = 0; i < 6; ++i) {
        StaticBox("Bump" + std::to_string(i), Vec3(0, 0.05f, -15.0f - 6.0f * static_cast<float>(i)),
                  Vec3(6, 0.1f, 0.4f), false);
    }
    float lowest = 1;
    for (int i = 0; i < 50; ++i) {
        Drive({1, 0, 0}, 0.2);
        lowest = std::min(lowest, Upright());
    }
    EXPECT_LT(tractor.Position().z, -45.0f) << "past every bump";
    EXPECT_GT(lowest, 0.97f);
    EXPECT_GT(Speed(), controller.topSpeed - 1.0f);
}

TEST_F(VehicleControllerTest, KeyboardDrivesAndGyroModeSteersFromTilt) {
    InputState& input = engine.AddSystem<InputState>();
    input.SetKey(Key::W, true);
    input.SetKey(Key::D, true);
    // The input set here is empty, so the movement comes from the keys alone.
    Drive({}, 3.0);
    EXPECT_GT(Speed(), 5.0f) << "W drives";
    EXPECT_GT(tractor.Forward().x, 0.3f) << "D steers right";
    EXPECT_EQ(controller.AppliedInput().steer, 1.0f);

    auto& settings = engine.System<VehicleSettings>();
    settings.controllerType = ControllerType::Mobile;
    settings.mobileControllerMode = MobileControllerMode::Gyro;
    // Opposite in sign to the D key, which is still held, so the applied steer shows which source
    // was used.
    input.SetTilt(-0.5f);
    Drive({}, 0.1);
    EXPECT_EQ(controller.AppliedInput().steer, -0.5f) << "gyro mode steers from tilt, not from the keys";
    settings.controllerType = ControllerType::Keyboard;
    Drive({}, 0.1);
    EXPECT_EQ(controller.AppliedInput().steer, 1.0f);
}

TEST(VehicleDeterminismTest, TheSameInputsGiveTheSamePosesInTwoRuns) {
    // Each run builds its own engine and scene, so no state carries over from the first to the
    // second.
    const auto run = [] {
        Engine engine;
        engine.GetLog().Mute();
        engine.GetScene().CreateObject("Ground").AddComponent<GroundCollider>();
        SceneObject& tractor = AddTractor(engine, Vec3(0));
        auto& controller = *tractor.GetComponent<VehicleController>();
        for (int step = 0; step < 600; ++step) {
            // Computed from the step number, so both runs get identical inputs: throttle for 400
            // steps, then brake for 200, with the steer swinging from side to side throughout.
            const float t = static_cast<float>(step) * 0.02f;
            controller.SetInput({step < 400 ? 1.0f : 0.0f, step >= 400 ? 1.0f : 0.0f, std::sin(t)});
            engine.Tick(Time::fixedDeltaTime);
        }
        // The pair holds copies, which outlive the engine destroyed on return.
        return std::pair(tractor.Position(), tractor.Rotation());
    };
    const auto first = run();
    const auto second = run();
    // Compared exactly, without a tolerance, so even a difference in the last bit fails.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Two tractors that never moved would also match, so the distance is checked too.
    EXPECT_GT(glm::length(first.first), 20.0f) << "the run went somewhere";
}

TEST(VehicleControllerSetupTest, WithoutARigidbodyItWarnsOnceAndDoesNothing) {
    Engine engine;
    engine.GetLog().StartCapture();
    SceneObject& object = engine.GetScene().CreateObject("Cart");
    auto& controller = object.AddComponent<VehicleController>();
    // Full throttle is asked for, so standing still at the end is due to the missing body and not
    // to a lack of input.
    controller.SetInput({1, 0, 0});
    for (int i = 0; i < 10; ++i) {
        engine.Tick(Time::fixedDeltaTime);
    }
    EXPECT_FALSE(controller.IsDriving());
    // Ten ticks and a count of one show that the warning is not repeated on every step.
    EXPECT_EQ(engine.GetLog().Count("[physics] Cart:VehicleController: needs a Rigidbody"), 1);
    EXPECT_EQ(object.Position(), Vec3(0));
}

}  // namespace
}  // namespace furrow
