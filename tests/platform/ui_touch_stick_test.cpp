// The on-screen walking stick: where a drag puts the knob and what it asks of the input, letting
// go, hiding and covering it, and the on-foot player walking by it.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/touch_stick.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/character_mover.h"

namespace furrow {
namespace {

// Sends simulated touches to an on-screen stick and compares three results: the value the stick
// reports, the value the input system holds and the offset of the knob. The fixture builds the
// canvas once and ticks it, and the tests then apply input changes and tick through Frame. Touches
// are in window pixels with y down while the stick's value has +y forward, so the sign of y flips
// between them. The last test puts a walking character in the same scene and measures how far the
// stick carries it.
constexpr double kFrame = 1.0 / 60.0;

// A 1280 x 720 canvas (one unit per pixel) with a stick of radius 100 centred at (200, 520).
class TouchStickTest : public ::testing::Test {
protected:
    static constexpr Vec2 kCentre{200, 520};
    static constexpr float kRadius = 100;

    TouchStickTest() : input_(engine_.AddSystem<InputState>()) {
        engine_.GetLog().Mute();
        engine_.GetLog().StartCapture();
        auto canvas = std::make_unique<SceneObject>("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject& ring = canvas->CreateChild("playerJoystick");
        auto& rect = ring.AddComponent<UiRect>();
        // Both anchors sit on one corner, so the offset alone places the ring and the touches at
        // kCentre land on it.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.offset = kCentre;
        rect.size = {kRadius * 2, kRadius * 2};
        ring.AddComponent<Image>();
        stick_ = &ring.AddComponent<TouchStick>();
        stick_->deadZone = 0.2f;
        SceneObject& knob = ring.CreateChild("knob");
        knob.AddComponent<UiRect>().size = {60, 60};
        // The knob lies over the middle of the ring, where the tests press. Left out of raycasts,
        // it lets the press reach the ring that carries the stick.
        knob.AddComponent<Image>().raycastTarget = false;
        stick_->knob = knob;
        // The scene takes over ownership. Only the unique_ptr moves, so stick_ still points at the
        // live component.
        canvas_ = &engine_.GetScene().Adopt(std::move(canvas));
        engine_.Tick(kFrame);
    }

    // Applies the change first and ticks afterwards, so checks that follow see a frame that has
    // already handled it.
    template <class F>
    void Frame(F&& change) {
        change();
        engine_.Tick(kFrame);
    }
    Vec2 Knob() const { return stick_->knob->GetComponent<UiRect>()->offset; }

    // Must stay above input_, whose initialiser calls AddSystem on it: members are built in
    // declaration order.
    Engine engine_;
    InputState& input_;
    SceneObject* canvas_ = nullptr;
    TouchStick* stick_ = nullptr;
};

TEST_F(TouchStickTest, ADragPutsTheKnobWithinTheRingAndAsksToWalkThatWay) {
    struct Case {
        const char* name;
        Vec2 finger;  // from the ring's centre, window pixels (y down)
        Vec2 value;   // +y forward
        Vec2 knob;    // canvas units
    };
    // 60 of 100 pixels is 0.6 of the radius. The span from the dead zone to the ring is rescaled
    // to run from 0 to 1, so this gives 0.4 / 0.8 = 0.5.
    const float half = (0.6f - 0.2f) / 0.8f;
    // The dead zone silences the value but not the knob: (12, -15) is 19.2 long, just under the 20
    // that count, yet the knob follows. Beyond the ring the length is cut to 100 and the direction
    // kept, so (10, -100), 100.5 long, becomes (9.95, -99.5).
    const Case cases[] = {
        {"forward to the ring", {0, -100}, {0, 1}, {0, -100}},
        {"back to the ring", {0, 100}, {0, -1}, {0, 100}},
        {"right, half way beyond the dead zone", {60, 0}, {half, 0}, {60, 0}},
        {"inside the dead zone", {12, -15}, {0, 0}, {12, -15}},
        {"far beyond the ring: held on it", {0, -400}, {0, 1}, {0, -100}},
        {"diagonal beyond the ring: full length, same direction",
         {300, -300},
         {0.70711f, 0.70711f},
         {70.711f, -70.711f}},
        {"a little off straight stays a little off straight", {10, -100}, {0.0995f, 0.995f}, {9.95f, -99.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Press and drag take separate frames because some drags end far outside the ring, where a
        // press would miss it.
        Frame([&] { input_.TouchDown(Touch::kMouse, kCentre); });
        Frame([&] { input_.TouchMove(Touch::kMouse, kCentre + c.finger); });
        EXPECT_NEAR(stick_->Value().x, c.value.x, 1e-3);
        EXPECT_NEAR(stick_->Value().y, c.value.y, 1e-3);
        EXPECT_EQ(input_.TouchStickValue(), stick_->Value()) << "the input hears what the stick asks";
        EXPECT_NEAR(Knob().x, c.knob.x, 1e-2);
        EXPECT_NEAR(Knob().y, c.knob.y, 1e-2);

        // The release also ends the case: the next one presses again with the same touch id.
        Frame([&] { input_.TouchUp(Touch::kMouse); });
        EXPECT_EQ(stick_->Value(), Vec2(0, 0)) << "let go, it is centred";
        EXPECT_EQ(input_.TouchStickValue(), Vec2(0, 0));
        EXPECT_EQ(Knob(), Vec2(0, 0));
    }
}

TEST_F(TouchStickTest, OnlyAFingerThatWentDownOnItHoldsItAndAHiddenOrCoveredStickAsksNothing) {
    // A finger that went down elsewhere and slides onto the stick does not take it.
    Frame([&] { input_.TouchDown(2, {900, 300}); });
    // This point is inside the ring and past the dead zone, so a stick that accepted the finger
    // would report (0.9 - 0.2) / 0.8 = 0.875 forward.
    Frame([&] { input_.TouchMove(2, kCentre + Vec2(0, -90)); });
    EXPECT_EQ(stick_->Value(), Vec2(0, 0));

    // A finger that took it keeps it wherever it goes, and another finger changes nothing.
    Frame([&] { input_.TouchDown(3, kCentre); });
    // Both events fall in one frame. If finger 4 took over, the value would be 0.375 backward
    // instead of full left.
    Frame([&] {
        input_.TouchMove(3, kCentre + Vec2(-500, 0));
        input_.TouchDown(4, kCentre + Vec2(0, 50));
    });
    EXPECT_NEAR(stick_->Value().x, -1, 1e-4);

    // Hidden while held (the farmer climbed into the tractor): nothing is asked any more.
    stick_->Object().SetActive(false);
    // No tick has run since the stick was hidden, so the zero must be set by the deactivation
    // itself.
    EXPECT_EQ(input_.TouchStickValue(), Vec2(0, 0));
    EXPECT_EQ(Knob(), Vec2(0, 0));
    stick_->Object().SetActive(true);
    engine_.Tick(kFrame);
    // Finger 3 was never lifted, so this also shows that an old hold is not picked up again.
    EXPECT_EQ(stick_->Value(), Vec2(0, 0)) << "shown again, it waits for a new touch";

    // A panel over it takes the touch.
    SceneObject& panel = canvas_->CreateChild("pausePanel");
    auto& cover = panel.AddComponent<UiRect>();
    cover.anchorMin = cover.anchorMax = {0, 0};
    cover.offset = kCentre;
    // At 300 units against the ring's 200, the panel covers the whole stick.
    cover.size = {300, 300};
    panel.AddComponent<Image>();
    Frame([&] { input_.TouchDown(5, kCentre); });
    Frame([&] { input_.TouchMove(5, kCentre + Vec2(0, -90)); });
    EXPECT_EQ(stick_->Value(), Vec2(0, 0));
}

TEST_F(TouchStickTest, TheOnFootPlayerWalksByTheStickAsByTheKeys) {
    engine_.GetScene().CreateObject("Ground").AddComponent<GroundCollider>();
    SceneObject& farmer = engine_.GetScene().CreateObject("Farmer");
    farmer.AddComponent<CapsuleCollider>().center = {0, 0.9f, 0};
    farmer.AddComponent<Rigidbody>().isKinematic = true;
    const float speed = farmer.AddComponent<CharacterMover>().walkSpeed;
    engine_.Tick(kFrame);

    Frame([&] { input_.TouchDown(Touch::kMouse, kCentre); });
    Frame([&] { input_.TouchMove(Touch::kMouse, kCentre + Vec2(0, -100)); });
    // Taken after the drag has been handled, so the 60 frames measured below all run at full stick
    // and add up to one second.
    const Vec3 start = farmer.Position();
    for (int i = 0; i < 60; ++i) {
        engine_.Tick(kFrame);
    }
    EXPECT_NEAR(start.z - farmer.Position().z, speed, 0.1f) << "a second forward at a full stick";
    EXPECT_NEAR(farmer.Position().x, start.x, 1e-3f);

    Frame([&] { input_.TouchUp(Touch::kMouse); });
    // Taken after the release frame, so movement within that frame does not count.
    const Vec3 stopped = farmer.Position();
    for (int i = 0; i < 30; ++i) {
        engine_.Tick(kFrame);
    }
    EXPECT_LT(glm::length(farmer.Position() - stopped), 1e-4f) << "let go, the farmer stands";
}

}  // namespace
}  // namespace furrow
