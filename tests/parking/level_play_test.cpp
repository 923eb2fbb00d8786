// The parking level start, the clock, lives and failure.
#include <gtest/gtest.h>

#include <string>

#include "parking_fixture.h"

namespace furrow::test {
namespace {

// Drives a code-built parking level through its controller and checks the state it leaves in the
// scene, the preferences, the log and the analytics events. Each test sets the level and tractor,
// lets the first frame run the controller's start, confirms the objective where the clock has to
// run, then advances frames of 0.1 s. The exact frame counts matter: the clock values are chosen
// so that a given frame crosses zero or a minute. Scene values must be changed in the callback
// passed to StartLevel, before that first frame reads them.
class LevelPlayTest : public ParkingFixture {};

TEST_F(LevelPlayTest, StartShowsTheChosenLevelAndTractorAtItsSpawnWithTheObjectiveAndNoMusic) {
    // Level 1 is the case with the control hint and level 7 the case without it; ClearLevel makes
    // each pass start from an empty scene.
    for (const int level : {1, 7}) {
        SCOPED_TRACE(level);
        ClearLevel();
        GameParkingController& controller = StartLevel(level, 2);
        EXPECT_EQ(controller.currentLevelNo, level);
        EXPECT_EQ(controller.currentTractorNo, 2);
        for (int other = 1; other <= 20; ++other) {
            EXPECT_EQ(IsOn("Level" + std::to_string(other)), other == level) << other;
        }
        EXPECT_EQ(controller.levelParkingData.Get(), &Level(level));
        EXPECT_EQ(LvlParkingInfo::instance.Get(), &Level(level));
        EXPECT_EQ(controller.activeTractor.Get(), &Part("Tractor2"));
        EXPECT_TRUE(IsOn("Tractor2"));
        EXPECT_FALSE(IsOn("Tractor0"));
        // The fixture puts each spawn point at x equal to its level number, so level 7 must place
        // the tractor at x = 7.
        EXPECT_NEAR(Tractor().Position().x, static_cast<float>(level), 1e-4f);
        // Forward is local -Z, so the spawn's yaw of 90 degrees turns it to -X.
        EXPECT_NEAR(Tractor().Forward().x, -1, 1e-4f) << "turned like the spawn point";
        EXPECT_TRUE(IsOn("objectivePanel"));
        EXPECT_FALSE(IsOn("backGroundMusic"));
        EXPECT_EQ(IsOn("controlPanel"), level == 1);
        EXPECT_EQ(Text("timeRemainingText"), " 100Sec");
        EXPECT_FALSE(controller.isTimerOn);
    }
}

TEST_F(LevelPlayTest, TheClockRunsOnlyOnceConfirmedAndTheElapsedTimeFromTheStart) {
    // The extra 0.15 s keeps the clock half a frame away from whole seconds, so float rounding
    // cannot decide which text shows.
    GameParkingController& controller =
        StartLevel(3, 0, [this](GameParkingController&) { Level(3).levelTime = 60.15f; });
    Frames(10);
    EXPECT_EQ(controller.levelTime, 60.15f);
    // The start frame and ten more make 11 frames of 0.1 s, while levelTime has not moved.
    EXPECT_NEAR(controller.CurrentTime(), 1.1f, 1e-3f) << "counted while the objective shows";

    controller.StartGamePlayOK();
    EXPECT_TRUE(controller.isGameStarted);
    EXPECT_FALSE(IsOn("objectivePanel"));
    EXPECT_TRUE(IsOn("backGroundMusic")) << "whatever the music setting says";
    // One frame takes 60.15 to 60.05, which shows as a full minute; the two frames after it reach
    // 59.85, shown as 59 seconds.
    Frame();
    EXPECT_EQ(Text("timeRemainingText"), "1:00");
    Frames(2);
    EXPECT_EQ(Text("timeRemainingText"), "0: 59");
}

TEST_F(LevelPlayTest, ADefinitionsLivesReplaceTheControllersOwn) {
    GameParkingController& controller = StartLevel(4, 0, [this](GameParkingController& c) {
        c.life = 5;
        Level(4).life = 2;
    });
    EXPECT_EQ(controller.life, 2);
    EXPECT_EQ(Text("lifeTxt"), "2") << "the HUD shows the lives from the start";
    ClearAndStart(5, 5);
    // Read through controller_, because the local reference belongs to the scene that
    // ClearAndStart removed.
    EXPECT_EQ(controller_->life, 5) << "a definition without lives keeps the scene value";
}

TEST_F(LevelPlayTest, TimeOutWithoutLivesFailsTheLevelInSlowMotionAndReportsIt) {
    GameParkingController& controller =
        StartLevel(6, 0, [this](GameParkingController&) { Level(6).levelTime = 0.25f; });
    controller.StartGamePlayOK();
    // The clock goes 0.25, 0.15, 0.05, -0.05: the third frame passes zero and shows it clamped,
    // and the fourth acts on it.
    Frames(3);
    EXPECT_EQ(Text("timeRemainingText"), "0: 0") << "below zero, noticed in the next frame";
    EXPECT_FALSE(controller.isLevelFailed);
    Frame();
    EXPECT_TRUE(controller.isLevelFailed);
    EXPECT_FALSE(controller.isTimerOn);
    EXPECT_EQ(prefs_->GetString(PrefsKeys::GameOver), "LevelFailed");
    EXPECT_EQ(Stored(PrefsKeys::Time), 0);
    // A stored 0 reads the same as a missing key might, so the key's presence is checked
    // separately.
    EXPECT_TRUE(prefs_->HasKey(PrefsKeys::Time));
    EXPECT_EQ(Stored(PrefsKeys::Earning), 0);
    EXPECT_FLOAT_EQ(engine_.GetTime().timeScale, 0.3f);
    EXPECT_FALSE(IsOn("backGroundMusic"));

    // At time scale 0.3 a wait in game time would take over three times as long, so the panel
    // appearing 0.1 s after kFailedWait proves real time is used.
    TickSeconds(kFailedWait - 0.2);
    EXPECT_FALSE(IsOn("levelFailedPanel")) << "the wait is real time, not slowed";
    TickSeconds(0.3);
    EXPECT_TRUE(IsOn("levelFailedPanel"));
    ASSERT_FALSE(Progression().empty());
    EXPECT_EQ(Progression().back().status, ProgressionStatus::Failed);
    EXPECT_EQ(Progression().back().environment, "mod_2");
    EXPECT_EQ(Progression().back().stage, "level_6");
}

TEST_F(LevelPlayTest, TimeOutWithALifeLeftSpendsItStopsTheClockAndTheLevelGoesOn) {
    GameParkingController& controller = StartLevel(2, 0, [this](GameParkingController& c) {
        c.life = 1;
        Level(2).levelTime = 0.15f;
    });
    controller.StartGamePlayOK();
    // From 0.15 the clock is at -0.05 after two frames, and the third spends the life.
    Frames(3);
    EXPECT_EQ(controller.life, 0);
    EXPECT_EQ(controller.LifeCounter(), 1);
    EXPECT_EQ(Text("lifeTxt"), "0") << "the lives left";
    EXPECT_FALSE(controller.isTimerOn);
    EXPECT_FALSE(controller.isLevelFailed);
    EXPECT_EQ(prefs_->GetString(PrefsKeys::GameOver), "TimeUp");
    EXPECT_EQ(Text("timeRemainingText"), "0: 0");
    Frames(20);
    EXPECT_FALSE(controller.isLevelFailed) << "a stopped clock cannot run out again";
    EXPECT_EQ(engine_.GetTime().timeScale, 1);

    DriveIntoSpot();
    TickSeconds(ParkingFixture::kSpotHold);
    EXPECT_TRUE(controller.isLevelCompleted);
    // The scene reward of 200 plus 500 gives 700; the life spent on the time-out takes nothing
    // off.
    EXPECT_EQ(Cash(), kSceneReward + 500) << "full pay";
}

TEST_F(LevelPlayTest, ALevelOrTractorOutsideTheListsIsReportedAndTheGameRunsOn) {
    const struct {
        int level;
        int tractor;
        const char* message;
    } rows[] = {{21, 0, "ALLParkingLevels has no entry 20 (it has 20)"},
                {0, 0, "ALLParkingLevels has no entry -1 (it has 20)"},
                {3, 6, "ALLTractors has no entry 6 (it has 6)"}};
    // Levels count from 1 and tractors from 0, so level 21 asks for index 20 and level 0 for index
    // -1, while tractor 6 is index 6 itself. The frames afterwards show that updates keep running
    // without the missing entry.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        ClearAndStart(row.level, -1, row.tractor);
        EXPECT_TRUE(engine_.GetLog().Contains(row.message));
        EXPECT_TRUE(engine_.GetLog().Contains("GameParkingController"));
        Frames(3);
    }
}

}  // namespace
}  // namespace furrow::test
