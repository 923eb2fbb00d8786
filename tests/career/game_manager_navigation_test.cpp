// Pause, resume, restart, home and next level of the career controller, through the loader's
// controlled background stage: what each button changes at once and which scene comes in.
#include <gtest/gtest.h>

#include <cstddef>

#include "career/career_fixture.h"
#include "menus/scene_switch.h"

namespace furrow::test {
namespace {

class NavigationTest : public CareerFixture {
protected:
    // Frames of 0.1 s until the gated switch's hold is over, and the frame the scene comes in.
    static constexpr int kHoldFrames = static_cast<int>(SceneSwitch::kGateSeconds * 10) + 1;

    GameManagerScript& Play(int level, float levelTime = kLevelTime) {
        GameManagerScript& manager = StartLevel(level, 0, [this, level, levelTime](GameManagerScript& m) {
            Level(level).levelTime = levelTime;
            m.loadingBar = root_->CreateChild("loadingBar").AddComponent<Slider>();
            m.loadingBar->maxValue = 100;
            m.loadingPercentageText = root_->CreateChild("loadingPercentageText").AddComponent<TextLabel>();
        });
        manager.StartGamePlayOK();
        loader_->SetManualBackground(true);
        return manager;
    }
    // Lets the load finish at once and plays the hold out; returns the scene that came in.
    std::string Leave() {
        loader_->RunBackground();
        for (int i = 0; i < kHoldFrames; ++i) {
            Frame();
        }
        return loader_->ActiveSceneName();
    }
    float TimeScale() { return engine_.GetTime().timeScale; }
};

TEST_F(NavigationTest, PauseHoldsTheClockAndTheElapsedTimeUntilResume) {
    GameManagerScript& manager = Play(3);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    manager.PauseButton();
    EXPECT_TRUE(manager.isGamePaused);
    EXPECT_TRUE(IsOn("pausePanel"));
    EXPECT_FALSE(IsOn("tractorJoyStick"));
    EXPECT_EQ(TimeScale(), 0);
    const float left = manager.levelTime;
    const float elapsed = manager.currentTime;
    const std::string clock = Text("timeRemainingText");
    for (int i = 0; i < 50; ++i) {
        Frame();
    }
    EXPECT_EQ(manager.levelTime, left);
    EXPECT_EQ(manager.currentTime, elapsed);
    EXPECT_EQ(Text("timeRemainingText"), clock);

    manager.ResumeButton();
    EXPECT_FALSE(manager.isGamePaused);
    EXPECT_FALSE(IsOn("pausePanel"));
    EXPECT_EQ(TimeScale(), 1);
    Frame();
    EXPECT_LT(manager.levelTime, left);
    EXPECT_GT(manager.currentTime, elapsed);
}

TEST_F(NavigationTest, SentToTheBackgroundALevelInPlayPausesAsItsPauseButtonWould) {
    // Before the player confirms the objective, the clock does not run and nothing pauses.
    GameManagerScript& waiting = StartLevel(3);
    engine_.SetAppPaused(true);
    engine_.SetAppPaused(false);
    EXPECT_FALSE(waiting.isGamePaused);
    EXPECT_FALSE(IsOn("pausePanel"));

    ClearLevel();
    GameManagerScript& manager = Play(3);
    Frame();
    engine_.SetAppPaused(true);
    EXPECT_TRUE(manager.isGamePaused);
    EXPECT_TRUE(IsOn("pausePanel"));
    EXPECT_EQ(TimeScale(), 0);
    engine_.SetAppPaused(false);
    // Away again while paused: it stays paused (the pause is not a toggle).
    engine_.SetAppPaused(true);
    engine_.SetAppPaused(false);
    EXPECT_TRUE(IsOn("pausePanel"));
    manager.ResumeButton();

    // A completed level has nothing to pause.
    manager.LevelCompleted();
    engine_.SetAppPaused(true);
    engine_.SetAppPaused(false);
    EXPECT_FALSE(IsOn("pausePanel"));
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(NavigationTest, ResumeTurnsTheTractorJoystickOnInEveryLevel) {
    for (int level : {1, 3, 20}) {
        SCOPED_TRACE(level);
        ClearLevel();
        GameManagerScript& manager = Play(level);
        if (level != 3) {
            EXPECT_FALSE(IsOn("tractorJoyStick")) << "left off by the level start";
        }
        manager.PauseButton();
        manager.ResumeButton();
        EXPECT_TRUE(IsOn("tractorJoyStick"));
    }
}

TEST_F(NavigationTest, RestartAfterATimeOutReloadsTheSameLevelAtNormalSpeed) {
    GameManagerScript& manager = Play(4, 0.3f);
    for (int i = 0; i < 10 && !manager.isLevelFailed; ++i) {
        Frame();
    }
    ASSERT_TRUE(manager.isLevelFailed);
    ASSERT_FLOAT_EQ(TimeScale(), 0.3f);
    manager.RestartButton();
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(IsOn("loadingPanel"));
    EXPECT_TRUE(IsOn("backGroundMusic"));
    EXPECT_EQ(Leave(), "CareerMode") << "the hold ran at normal speed";
    EXPECT_EQ(LevelManager::levelNumber, 4);
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(NavigationTest, HomeFromThePauseLoadsTheHomeScene) {
    GameManagerScript& manager = Play(3);
    manager.PauseButton();
    manager.HomeButton();
    EXPECT_FALSE(manager.isGamePaused);
    EXPECT_FALSE(IsOn("pausePanel"));
    EXPECT_TRUE(IsOn("loadingPanel"));
    EXPECT_EQ(TimeScale(), 1);
    manager.PauseButton();
    EXPECT_EQ(TimeScale(), 1) << "a pause while leaving would hold the switch for ever";
    EXPECT_EQ(Leave(), "HomeScene");
    EXPECT_EQ(LevelManager::levelNumber, 3);
}

TEST_F(NavigationTest, NextRaisesTheLevelOnceAndGoesHomeAfterTheLast) {
    struct Case {
        int level;
        int next;
        const char* scene;
    };
    for (const Case& test : {Case{7, 8, "CareerMode"}, Case{20, 21, "HomeScene"}}) {
        SCOPED_TRACE(test.level);
        ClearLevel();
        GameManagerScript& manager = Play(test.level);
        manager.NextButton();
        manager.NextButton();  // a second tap while the switch runs
        EXPECT_EQ(LevelManager::levelNumber, test.next);
        EXPECT_TRUE(IsOn("loadingPanel"));
        EXPECT_EQ(Leave(), test.scene);
        EXPECT_EQ(LevelManager::levelNumber, test.next);
        EXPECT_EQ(GameManagerScript::instance, nullptr) << "the old controller ended with its scene";
        root_ = nullptr;
    }
}

TEST_F(NavigationTest, PauseShowsItsInterstitialAndLeavingShowsTheLargeBannerUntilTheRelease) {
    MakeManager();
    StartFrame();
    TickSeconds(4);
    const std::size_t banners = Network().VisibleBanners().size();
    GameManagerScript& manager = Play(5);
    manager.PauseButton();
    Frame();
    EXPECT_NE(Network().FullScreen(), nullptr) << "the pause interstitial";
    CloseFullScreenAd();
    manager.ResumeButton();

    manager.HomeButton();
    Frame();
    EXPECT_EQ(Network().VisibleBanners().size(), banners + 1) << "the large banner during the hold";
    EXPECT_EQ(Leave(), "HomeScene");
    Frame();
    EXPECT_EQ(Network().VisibleBanners().size(), banners) << "hidden when the scene is let in";
}

}  // namespace
}  // namespace furrow::test
