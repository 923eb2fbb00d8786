// The shipped parking scene's panels and buttons: pause and resume, a hit that fails a level
// without lives and its restart, and Next after the last level going home.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "parking_scene_fixture.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scenes/scene_loader.h"
#include "progress/prefs_keys.h"
#include "scenario/play_harness_error.h"

namespace furrow {
namespace {

using testing::ParkingSceneFixture;

class ParkingPlayTest : public ParkingSceneFixture {
protected:
    void Press(const std::string& path) {
        const UiPressResult press = harness.Press(path);
        ASSERT_TRUE(press.pressed) << path << ": " << press.reason;
    }
    // The gated switch holds the new scene back for its 3 seconds of game time; the background load
    // runs on its own thread meanwhile and may need more than the frames that run as fast as they
    // can, hence the generous limit.
    void WaitForScene(const std::string& name) {
        EXPECT_TRUE(harness.TickUntil([&] { return harness.Loader().ActiveSceneName() == name; }, 3600))
            << name;
        harness.Tick(1);
    }
};

TEST_F(ParkingPlayTest, PauseStopsTheClockAndResumeGoesOn) {
    StartLevel(2);
    ConfirmObjective();
    EXPECT_FALSE(harness.IsActive("Canvas/controlPanel")) << "the control hint is for level 1";
    Press("Canvas/PauseButton");
    EXPECT_TRUE(harness.IsActive("Canvas/pausePanel"));
    EXPECT_EQ(harness.TimeScale(), 0);
    const std::string clock = harness.Text("**/timeRemainingText");
    harness.TickRealSeconds(2);
    EXPECT_EQ(harness.Text("**/timeRemainingText"), clock);
    Press("Canvas/pausePanel/box/ResumeButton");
    EXPECT_FALSE(harness.IsActive("Canvas/pausePanel"));
    harness.TickRealSeconds(1.1);
    EXPECT_NE(harness.Text("**/timeRemainingText"), clock);
}

TEST_F(ParkingPlayTest, AHitWithoutLivesFailsTheLevelAndRestartPlaysItAgain) {
    StartLevel(18);
    GameParkingController& controller = Controller();
    ASSERT_EQ(controller.life, 0);
    ConfirmObjective();
    // Straight at the nearest obstacle, which holds the tractor back until the guide gives up.
    SceneObject& obstacles = harness.Get("Levels/Level18/obstacles");
    SceneObject* nearest = &obstacles.Child(0);
    for (int i = 0; i < obstacles.ChildCount(); ++i) {
        if (glm::length(obstacles.Child(i).Position()) < glm::length(nearest->Position())) {
            nearest = &obstacles.Child(i);
        }
    }
    try {
        PlayerAutopilot(harness).DriveTo(*nearest, 6);
    } catch (const PlayHarnessError&) {
    }
    EXPECT_TRUE(controller.isLevelFailed);
    EXPECT_FLOAT_EQ(harness.TimeScale(), 0.3f);
    EXPECT_TRUE(harness.TickUntil([&] { return harness.IsActive("Canvas/levelFailedPanel"); }, 5));
    Press("Canvas/levelFailedPanel/box/RestartButton");
    EXPECT_TRUE(harness.IsActive("Canvas/loadingPanel"));
    EXPECT_EQ(harness.TimeScale(), 1);
    // The restarted level has a controller of its own, which has not failed.
    ASSERT_TRUE(harness.TickUntil(
        [] { return GameParkingController::Instance && !GameParkingController::Instance->isLevelFailed; },
        3600));
    harness.Tick(1);
    EXPECT_TRUE(harness.IsActive("Canvas/objectivePanel"));
    EXPECT_EQ(GameParkingController::Instance->currentLevelNo, 18);
}

TEST_F(ParkingPlayTest, TheLastLevelsNextGoesHomeAndLeavesTheLevelNumberAtTwentyOne) {
    StartLevel(20);
    ConfirmObjective();
    DriveIntoTheBay(20);
    GameParkingController& controller = Controller();
    ASSERT_TRUE(harness.TickUntil([&] { return controller.isLevelCompleted; }, 5));
    ASSERT_TRUE(harness.TickUntil([&] { return harness.IsActive("Canvas/levelCompletePanel"); }, 5));
    EXPECT_FALSE(harness.IsActive("Tractors/Tractor0")) << "hidden with the panel";
    EXPECT_EQ(harness.Prefs().GetInt(PrefsKeys::TotalEarning), 1000) << "scene reward 500 and 500";
    Press("Canvas/levelCompletePanel/box/NextButton");
    EXPECT_EQ(LevelParkingManager::levelNumber, 21);
    WaitForScene("HomeScene");
}

}  // namespace
}  // namespace furrow
