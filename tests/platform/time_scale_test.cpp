// How the time scale governs scaled waits, delayed calls and fixed steps, and leaves real time alone;
// and how an application in the background stops them all.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/manual_clock.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"

namespace furrow {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Counts what happens to it: fixed steps, a scaled and a real wait of one second each, and a
// delayed call one second after start.
class Timekeeper : public Component {
public:
    int physicsSteps = 0;
    bool scaledWaitDone = false;
    bool realWaitDone = false;
    bool delayedCallDone = false;

    static void Describe(TypeBuilder<Timekeeper>& type) {
        type.Operation("MarkDelayedCall", &Timekeeper::MarkDelayedCall);
    }

    void MarkDelayedCall() { delayedCallDone = true; }

protected:
    void OnStart() override {
        StartRoutine("WaitScaled", WaitScaled());
        StartRoutine("WaitReal", WaitReal());
        DelayedCall("MarkDelayedCall", 1.0);
    }
    void OnPhysicsStep() override { ++physicsSteps; }

private:
    Routine WaitScaled() {
        co_await WaitSeconds{1.0};
        scaledWaitDone = true;
    }
    Routine WaitReal() {
        co_await WaitRealSeconds{1.0};
        realWaitDone = true;
    }
};

struct ScaleCase {
    float timeScale;
    double realSeconds;
    bool scaledDone;
    bool realDone;
    int physicsSteps;
};

class TimeScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(TimeScaleTest, ScaledClocksFollowTheScaleAndRealWaitsIgnoreIt) {
    const ScaleCase& c = GetParam();
    Engine engine;
    Timekeeper& keeper = engine.GetScene().CreateObject("Keeper").AddComponent<Timekeeper>();
    engine.GetTime().timeScale = c.timeScale;
    const int frames = static_cast<int>(c.realSeconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        engine.Tick(kFrame);
    }
    EXPECT_EQ(keeper.scaledWaitDone, c.scaledDone);
    EXPECT_EQ(keeper.delayedCallDone, c.scaledDone) << "delayed calls count scaled time like scaled waits";
    EXPECT_EQ(keeper.realWaitDone, c.realDone);
    EXPECT_EQ(keeper.physicsSteps, c.physicsSteps);
    EXPECT_NEAR(engine.GetTime().unscaledTime, frames * kFrame, 1e-9);
    EXPECT_NEAR(engine.GetTime().time, frames * kFrame * c.timeScale, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(
                             // Normal speed: one second of both; 50 fixed steps per second.
                             ScaleCase{1.0f, 1.05, true, true, 52}, ScaleCase{1.0f, 0.95, false, false, 47},
                             // Paused: scaled time stands still, real time runs on.
                             ScaleCase{0.0f, 5.0, false, true, 0},
                             // Slow motion: a scaled second takes 1/0.3 real seconds.
                             ScaleCase{0.3f, 3.0, false, true, 45}, ScaleCase{0.3f, 3.4, true, true, 51}));

TEST(FrameClock, ALongStallIsCutToAThirdOfASecondAndRunsSeveralFixedSteps) {
    Engine engine;
    Timekeeper& keeper = engine.GetScene().CreateObject("Keeper").AddComponent<Timekeeper>();
    engine.Tick(kFrame);  // starts the keeper; its 1/60 s stays in the step accumulator
    engine.Tick(5.0);
    EXPECT_DOUBLE_EQ(engine.GetTime().unscaledDeltaTime, 1.0 / 3.0);
    EXPECT_EQ(keeper.physicsSteps, 17) << "(1/60 + 1/3) s holds 17 steps of 0.02 s";
    engine.Tick(-1.0);
    EXPECT_EQ(engine.GetTime().unscaledDeltaTime, 0.0);
}

TEST(FrameClock, AHugeTimeScaleBoundsTheFixedStepsOfAFrameAndDropsTheRest) {
    Engine engine;
    Timekeeper& keeper = engine.GetScene().CreateObject("Keeper").AddComponent<Timekeeper>();
    engine.GetTime().timeScale = 1e9f;
    engine.Tick(kFrame);  // starts the keeper
    engine.Tick(kFrame);
    EXPECT_EQ(keeper.physicsSteps, 250) << "250 steps a frame, not 800 million";
    EXPECT_TRUE(keeper.scaledWaitDone);
    engine.GetTime().timeScale = 1;
    engine.Tick(kFrame);
    EXPECT_EQ(keeper.physicsSteps, 250) << "the dropped time is not played later (1/60 s < one step)";
}

TEST(FrameClock, TickFromAClockUsesTheTimeBetweenCalls) {
    Engine engine;
    ManualClock clock;
    engine.TickFrom(clock);
    clock.Advance(0.25);
    engine.TickFrom(clock);
    EXPECT_DOUBLE_EQ(engine.GetTime().unscaledTime, 0.25);
    EXPECT_EQ(engine.GetTime().frameCount, 2);
}

// In the background (window minimised or out of focus) nothing that counts time moves: scaled and
// real waits, delayed calls, tweens of both kinds and the physics stand still, and the time away is
// not played afterwards.
TEST(AppPauseTest, InTheBackgroundNothingMovesAndTheTimeAwayIsNeverPlayed) {
    Engine engine;
    engine.GetScene().CreateObject("Ground").AddComponent<GroundCollider>();
    Timekeeper& keeper = engine.GetScene().CreateObject("Keeper").AddComponent<Timekeeper>();
    SceneObject& crate = engine.GetScene().CreateObject("Crate");
    crate.SetPosition({0, 20, 0});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    float scaled = 0;
    float real = 0;
    Tween::Float(
        keeper, [&] { return scaled; }, [&](float v) { scaled = v; }, 1, 2)
        .SetEase(Ease::Linear);
    Tween::Float(
        keeper, [&] { return real; }, [&](float v) { real = v; }, 1, 2)
        .SetEase(Ease::Linear)
        .SetRealTime();

    ManualClock clock;
    auto play = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            clock.Advance(kFrame);
            engine.TickFrom(clock);
        }
    };
    play(0.5);
    const double height = crate.Position().y;
    const int steps = keeper.physicsSteps;
    const Time before = engine.GetTime();
    ASSERT_LT(height, 20);

    engine.SetAppPaused(true);
    play(30);
    EXPECT_EQ(engine.GetTime().frameCount, before.frameCount);
    EXPECT_EQ(engine.GetTime().time, before.time);
    EXPECT_EQ(engine.GetTime().unscaledTime, before.unscaledTime);
    EXPECT_FALSE(keeper.scaledWaitDone || keeper.realWaitDone || keeper.delayedCallDone);
    EXPECT_EQ(keeper.physicsSteps, steps);
    EXPECT_EQ(crate.Position().y, height);
    EXPECT_NEAR(scaled, real, 1e-6);
    EXPECT_LT(real, 0.26f);

    // Back in front, the first frame is one frame long, whatever the clock says.
    engine.SetAppPaused(false);
    play(kFrame);
    EXPECT_NEAR(engine.GetTime().unscaledTime, before.unscaledTime + kFrame, 1e-9);
    EXPECT_LT(crate.Position().y, height);
    play(0.6);
    EXPECT_TRUE(keeper.scaledWaitDone && keeper.realWaitDone && keeper.delayedCallDone);
    EXPECT_NEAR(real, 0.55f, 0.02f);
}

}  // namespace
}  // namespace furrow
