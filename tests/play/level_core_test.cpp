// What both play modes share, written once and run under the career and the parking controller:
// the clock standing still under the pause, the pause when the game goes to the background, the
// scene switches of restart, home and next (at normal speed whatever the time scale, a second tap
// ignored, home after the last level) and the ads around them. Through the loader's controlled
// background stage, so each test says which scene comes in.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "career/career_fixture.h"
#include "menus/scene_switch.h"
#include "parking/parking_fixture.h"

namespace furrow::test {
namespace {

struct CareerMode {
    using Fixture = CareerFixture;
    using Controller = GameManagerScript;
    static constexpr const char* kScene = "CareerMode";
    static int& LevelNumber() { return LevelManager::levelNumber; }
};

struct ParkingMode {
    using Fixture = ParkingFixture;
    using Controller = GameParkingController;
    static constexpr const char* kScene = "ParkingMode";
    static int& LevelNumber() { return LevelParkingManager::levelNumber; }
};

template <class Mode>
class LevelCoreTest : public Mode::Fixture {
protected:
    using Controller = typename Mode::Controller;
    // Frames of 0.1 s until the gated switch's hold is over, and the frame the scene comes in.
    static constexpr int kHoldFrames = static_cast<int>(SceneSwitch::kGateSeconds * 10) + 1;

    // Started and confirmed, on a level clock of `levelTime` seconds.
    Controller& Play(int level, float levelTime = 100) {
        Controller& controller = this->StartLevel(
            level, 0, [this, level, levelTime](Controller&) { this->Level(level).levelTime = levelTime; });
        controller.StartGamePlayOK();
        this->loader_->SetManualBackground(true);
        return controller;
    }
    // Lets the load finish at once and plays the hold out; returns the scene that came in.
    std::string Leave() {
        this->loader_->RunBackground();
        this->Frames(kHoldFrames);
        return this->loader_->ActiveSceneName();
    }
    float TimeScale() { return this->engine_.GetTime().timeScale; }
};

using Modes = ::testing::Types<CareerMode, ParkingMode>;
TYPED_TEST_SUITE(LevelCoreTest, Modes);

TYPED_TEST(LevelCoreTest, PauseHoldsTheClockAndTheElapsedTimeUntilResume) {
    auto& controller = this->Play(3);
    this->Frames(5);
    controller.PauseButton();
    EXPECT_TRUE(controller.isGamePaused);
    EXPECT_TRUE(this->IsOn("pausePanel"));
    EXPECT_EQ(this->TimeScale(), 0);
    const float left = controller.levelTime;
    const float elapsed = controller.CurrentTime();
    const std::string clock = this->Text("timeRemainingText");
    this->Frames(50);
    EXPECT_EQ(controller.levelTime, left);
    EXPECT_EQ(controller.CurrentTime(), elapsed);
    EXPECT_EQ(this->Text("timeRemainingText"), clock);

    controller.ResumeButton();
    EXPECT_FALSE(controller.isGamePaused);
    EXPECT_FALSE(this->IsOn("pausePanel"));
    EXPECT_EQ(this->TimeScale(), 1);
    this->Frame();
    EXPECT_LT(controller.levelTime, left);
    EXPECT_GT(controller.CurrentTime(), elapsed);
}

TYPED_TEST(LevelCoreTest, SentToTheBackgroundALevelInPlayPausesAsItsPauseButtonWould) {
    // Before the player confirms the objective, the clock does not run and nothing pauses.
    auto& waiting = this->StartLevel(3);
    this->engine_.SetAppPaused(true);
    this->engine_.SetAppPaused(false);
    EXPECT_FALSE(waiting.isGamePaused);
    EXPECT_FALSE(this->IsOn("pausePanel"));

    this->ClearLevel();
    auto& controller = this->Play(3);
    this->Frame();
    this->engine_.SetAppPaused(true);
    EXPECT_TRUE(controller.isGamePaused);
    EXPECT_TRUE(this->IsOn("pausePanel"));
    EXPECT_EQ(this->TimeScale(), 0);
    this->engine_.SetAppPaused(false);
    // Away again while paused: it stays paused (the pause is not a toggle).
    this->engine_.SetAppPaused(true);
    this->engine_.SetAppPaused(false);
    EXPECT_TRUE(this->IsOn("pausePanel"));
    controller.ResumeButton();

    // A completed level has nothing to pause.
    controller.LevelCompleted();
    this->engine_.SetAppPaused(true);
    this->engine_.SetAppPaused(false);
    EXPECT_FALSE(this->IsOn("pausePanel"));
    EXPECT_EQ(this->TimeScale(), 1);
}

TYPED_TEST(LevelCoreTest, RestartAfterATimeOutReloadsTheSameLevelAtNormalSpeed) {
    auto& controller = this->Play(4, 0.3f);
    for (int i = 0; i < 10 && !controller.isLevelFailed; ++i) {
        this->Frame();
    }
    ASSERT_TRUE(controller.isLevelFailed);
    ASSERT_FLOAT_EQ(this->TimeScale(), 0.3f);
    controller.RestartButton();
    EXPECT_EQ(this->TimeScale(), 1);
    EXPECT_TRUE(this->IsOn("loadingPanel"));
    EXPECT_TRUE(this->IsOn("backGroundMusic"));
    EXPECT_EQ(this->Leave(), TypeParam::kScene) << "the hold ran at normal speed";
    EXPECT_EQ(TypeParam::LevelNumber(), 4);
    EXPECT_EQ(this->TimeScale(), 1);
}

TYPED_TEST(LevelCoreTest, RestartAndHomeFromThePauseLeaveAtNormalSpeed) {
    using Controller = typename TypeParam::Controller;
    const struct {
        void (Controller::*button)();
        const char* scene;
    } rows[] = {{&Controller::RestartButton, TypeParam::kScene}, {&Controller::HomeButton, "HomeScene"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scene);
        this->ClearLevel();
        auto& controller = this->Play(4);
        controller.PauseButton();
        (controller.*row.button)();
        EXPECT_TRUE(this->IsOn("loadingPanel"));
        EXPECT_FALSE(this->IsOn("pausePanel"));
        EXPECT_FALSE(controller.isGamePaused);
        EXPECT_EQ(this->TimeScale(), 1);
        controller.PauseButton();
        EXPECT_EQ(this->TimeScale(), 1) << "a pause while leaving would hold the switch for ever";
        EXPECT_EQ(this->Leave(), row.scene);
        EXPECT_EQ(TypeParam::LevelNumber(), 4);
        this->root_ = nullptr;
    }
}

TYPED_TEST(LevelCoreTest, NextRaisesTheLevelOnceAndGoesHomeAfterTheLast) {
    struct Case {
        int level;
        int next;
        const char* scene;
    };
    for (const Case& test : {Case{7, 8, TypeParam::kScene}, Case{20, 21, "HomeScene"}}) {
        SCOPED_TRACE(test.level);
        this->ClearLevel();
        auto& controller = this->Play(test.level);
        controller.NextButton();
        controller.NextButton();  // a second tap while the switch runs
        EXPECT_EQ(TypeParam::LevelNumber(), test.next);
        EXPECT_TRUE(this->IsOn("loadingPanel"));
        EXPECT_EQ(this->Leave(), test.scene);
        EXPECT_EQ(TypeParam::LevelNumber(), test.next);
        this->root_ = nullptr;
    }
}

TYPED_TEST(LevelCoreTest, PauseShowsItsInterstitialAndLeavingShowsTheLargeBannerUntilTheRelease) {
    this->MakeManager();
    this->StartFrame();
    this->TickSeconds(4);
    const std::size_t banners = this->Network().VisibleBanners().size();
    auto& controller = this->Play(5);
    controller.PauseButton();
    this->Frame();
    EXPECT_NE(this->Network().FullScreen(), nullptr) << "the pause interstitial";
    this->CloseFullScreenAd();
    controller.ResumeButton();

    controller.HomeButton();
    this->Frame();
    EXPECT_EQ(this->Network().VisibleBanners().size(), banners + 1) << "the large banner during the hold";
    EXPECT_EQ(this->Leave(), "HomeScene");
    this->Frame();
    EXPECT_EQ(this->Network().VisibleBanners().size(), banners) << "hidden when the scene is let in";
}

}  // namespace
}  // namespace furrow::test
