// Pause, resume, restart, home and next level of the parking controller, through the loader's
// controlled background stage: what each button changes at once and which scene comes in.
#include <gtest/gtest.h>

#include "menus/scene_switch.h"
#include "parking_fixture.h"
#include "platform/audio/audio_listener.h"

namespace furrow::test {
namespace {

class NavigationTest : public ParkingFixture {
protected:
    static constexpr int kHoldFrames = static_cast<int>(SceneSwitch::kGateSeconds * 10) + 1;

    GameParkingController& PlayLevel(int level) {
        GameParkingController& controller = Play(level);
        loader_->SetManualBackground(true);
        return controller;
    }
    // Lets the load finish at once and plays the hold out; returns the scene that came in.
    std::string Leave() {
        loader_->RunBackground();
        Frames(kHoldFrames);
        return loader_->ActiveSceneName();
    }
    float TimeScale() { return engine_.GetTime().timeScale; }
};

TEST_F(NavigationTest, PauseHoldsTheClockAndAsksForTheInterstitialUntilResume) {
    AdsManager& ads = MakeManager();
    StartFrame();
    TickSeconds(4);
    (void)ads;
    GameParkingController& controller = PlayLevel(3);
    Frames(5);
    controller.PauseButton();
    EXPECT_TRUE(controller.isGamePaused);
    EXPECT_TRUE(IsOn("pausePanel"));
    EXPECT_EQ(TimeScale(), 0);
    EXPECT_EQ(AudioListener::Volume(engine_), 1);
    EXPECT_NE(Network().FullScreen(), nullptr) << "the pause_btn interstitial";
    const float left = controller.levelTime;
    Frames(20);
    EXPECT_EQ(controller.levelTime, left);

    controller.ResumeButton();
    EXPECT_FALSE(controller.isGamePaused);
    EXPECT_FALSE(IsOn("pausePanel"));
    EXPECT_EQ(TimeScale(), 1);
    Frame();
    EXPECT_LT(controller.levelTime, left);
}

TEST_F(NavigationTest, SentToTheBackgroundALevelInPlayPausesAsItsPauseButtonWould) {
    GameParkingController& waiting = StartLevel(3);
    engine_.SetAppPaused(true);
    engine_.SetAppPaused(false);
    EXPECT_FALSE(waiting.isGamePaused) << "the objective panel holds the clock already";

    ClearLevel();
    GameParkingController& controller = PlayLevel(3);
    Frames(5);
    engine_.SetAppPaused(true);
    EXPECT_TRUE(controller.isGamePaused);
    EXPECT_TRUE(IsOn("pausePanel"));
    EXPECT_EQ(TimeScale(), 0);
    engine_.SetAppPaused(false);
    engine_.SetAppPaused(true);
    engine_.SetAppPaused(false);
    EXPECT_TRUE(IsOn("pausePanel")) << "away again while paused, it stays paused";
}

TEST_F(NavigationTest, RestartAndHomeLeaveAtNormalSpeedWhateverTheTimeScale) {
    const struct {
        void (GameParkingController::*button)();
        const char* scene;
    } rows[] = {{&GameParkingController::RestartButton, "ParkingMode"},
                {&GameParkingController::HomeButton, "HomeScene"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scene);
        ClearLevel();
        GameParkingController& controller = PlayLevel(4);
        controller.PauseButton();
        (controller.*row.button)();
        EXPECT_TRUE(IsOn("loadingPanel"));
        EXPECT_FALSE(IsOn("pausePanel"));
        EXPECT_FALSE(controller.isGamePaused);
        EXPECT_EQ(TimeScale(), 1);
        EXPECT_EQ(Leave(), row.scene);
        EXPECT_EQ(LevelParkingManager::levelNumber, 4);
        root_ = nullptr;
    }
}

TEST_F(NavigationTest, NextRaisesTheLevelNumberAndPastTwentyGoesHome) {
    const struct {
        int level;
        int after;
        const char* scene;
    } rows[] = {{5, 6, "ParkingMode"}, {20, 21, "HomeScene"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        ClearLevel();
        GameParkingController& controller = PlayLevel(row.level);
        controller.NextButton();
        controller.NextButton();
        EXPECT_TRUE(IsOn("loadingPanel"));
        EXPECT_EQ(LevelParkingManager::levelNumber, row.after) << "a second tap changes nothing";
        EXPECT_EQ(Leave(), row.scene);
        root_ = nullptr;
    }
}

TEST_F(NavigationTest, DisabledTractorHidesTheActiveTractor) {
    GameParkingController& controller = PlayLevel(2);
    controller.DisabledTractor();
    EXPECT_FALSE(Tractor().ActiveSelf());
}

}  // namespace
}  // namespace furrow::test
