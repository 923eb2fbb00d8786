// The career level start: per-level setup, objective, the clock and its time-out, the tutorial.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "career_fixture.h"
#include "settings/controls_changer.h"

namespace furrow {
namespace {

// Starts career levels one by one and checks the scene they set up, then what confirming the
// objective and running out of time do to it. StartLevel takes the level number, a tractor index
// and a callback that can change the level's data before the start reads it. The countdown stands
// still under the objective panel until StartGamePlayOK, which also shows the first-run tutorial
// and applies the stored control scheme; the elapsed time runs from the first frame regardless.
// Tests tick in real seconds, so they can tell scaled waits from real ones.
class LevelStartTest : public test::CareerFixture {};

// What each kind of level switches on: the tractor placed (none on foot), the control groups and
// the level's own objects.
struct SetupRow {
    int level;
    const char* tractor;
    bool tps, playerJoystick, tractorController, tractorJoyStick;
    std::vector<const char*> on;
    std::vector<const char*> off;
};

TEST_F(LevelStartTest, EachLevelKindSetsUpItsTractorControlsAndObjects) {
    // The delivery levels 8, 9, 18 and 19 expect Tractor6 although index 2 is asked for, with
    // Load0 to Load3 in that order. Levels 1 and 20 both start on foot, but level 20 has no player
    // joystick.
    const SetupRow rows[] = {
        {1, nullptr, true, true, false, false, {}, {"Connector1", "progressBar"}},
        {2, "Tractor2", false, false, true, true, {"tractorTriggerObject"}, {"settingControlPanel"}},
        {3, "Tractor2", false, false, true, true, {"Connector3", "progressBar"}, {"Connector1"}},
        {17, "Tractor2", false, false, true, true, {"Connector17", "progressBar"}, {}},
        {7, "Tractor2", false, false, true, true, {"bonusBar", "tractorTriggerObject"}, {"progressBar"}},
        {8, "Tractor6", false, false, true, true, {"PickuPtriggerObject", "Load0"}, {"Load1"}},
        {9, "Tractor6", false, false, true, true, {"PickuPtriggerObject", "Load1"}, {"Load0"}},
        {13, "Tractor2", false, false, true, true, {"fuelBar"}, {"progressBar"}},
        {18, "Tractor6", false, false, true, true, {"Load2"}, {"Load0", "Load1"}},
        {19, "Tractor6", false, false, true, true, {"Load3"}, {"Load0", "Load1", "Load2"}},
        {20, nullptr, true, false, false, false, {"cashBar", "LeftArow", "RightArow", "HouseBuyBtn"}, {}},
    };
    for (const SetupRow& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        ClearLevel();
        GameManagerScript& manager = StartLevel(row.level, 2);
        EXPECT_EQ(manager.currentLevelNo, row.level);
        EXPECT_TRUE(IsOn("Level" + std::to_string(row.level)));
        EXPECT_EQ(manager.levelsInfo.Get(), &Level(row.level));
        EXPECT_EQ(LvlData::instance.Get(), &Level(row.level));
        EXPECT_EQ(Text("objectiveTxt"), "Objective " + std::to_string(row.level));
        EXPECT_EQ(Text("timeRemainingText"), " 100");
        EXPECT_TRUE(IsOn("objectivePanel"));
        EXPECT_FALSE(IsOn("defaultCam"));
        if (row.tractor == nullptr) {
            EXPECT_FALSE(manager.activeTractor);
        } else {
            ASSERT_TRUE(manager.activeTractor);
            EXPECT_EQ(manager.activeTractor->Name(), row.tractor);
            EXPECT_TRUE(manager.activeTractor->ActiveSelf());
            // Each level's place has its own number as x, so a tractor put at another level's
            // place is caught.
            EXPECT_EQ(manager.activeTractor->Position(), Vec3(static_cast<float>(row.level), 0, 3));
        }
        EXPECT_EQ(IsOn("TPSController"), row.tps);
        EXPECT_EQ(IsOn("playerJoystick"), row.playerJoystick);
        EXPECT_EQ(IsOn("tractorController"), row.tractorController);
        EXPECT_EQ(IsOn("tractorJoyStick"), row.tractorJoyStick);
        for (const char* name : row.on) {
            EXPECT_TRUE(IsOn(name)) << name;
        }
        for (const char* name : row.off) {
            EXPECT_FALSE(IsOn(name)) << name;
        }
        ASSERT_FALSE(Progression().empty());
        EXPECT_EQ(Progression().back().status, ProgressionStatus::Started);
        EXPECT_EQ(Progression().back().environment, "env_1");
        EXPECT_EQ(Progression().back().stage, "level_" + std::to_string(row.level));
    }
}

TEST_F(LevelStartTest, LevelTwoOpensTheControlSettingsTwoSecondsIn) {
    StartLevel(2);
    TickSeconds(1.8);
    EXPECT_FALSE(IsOn("settingControlPanel"));
    TickSeconds(0.3);
    EXPECT_TRUE(IsOn("settingControlPanel"));
}

TEST_F(LevelStartTest, CreationResetsTheTractorKeyAndStartsTheMusic) {
    prefs_->SetInt(PrefsKeys::SelectedTractor, 4);
    StartLevel(3);
    // The key holds the index plus one, so 1 stands for tractor index 0.
    EXPECT_EQ(Stored(std::string(PrefsKeys::SelectedTractor)), 1);
    EXPECT_TRUE(IsOn("backGroundMusic"));
}

TEST_F(LevelStartTest, TheTutorialShowsOnceAndTheClockStartsOnConfirming) {
    for (int tutorial : {0, 1}) {
        ClearLevel();
        prefs_->SetInt(PrefsKeys::Tutorial, tutorial);
        GameManagerScript& manager = StartLevel(3);
        // This second passes before confirming and must not count: if it did, the reading further
        // down would be "0: 58".
        TickSeconds(1);
        EXPECT_EQ(Text("timeRemainingText"), " 100");
        manager.StartGamePlayOK();
        EXPECT_TRUE(manager.isGameStarted);
        EXPECT_TRUE(manager.isTimerOn);
        EXPECT_FALSE(IsOn("objectivePanel"));
        EXPECT_EQ(IsOn("tutorialPanel"), tutorial == 0);
        EXPECT_EQ(Stored(std::string(PrefsKeys::Tutorial)), 1);
        // Just over 40 s of 100 leave a little under 60, shown in whole seconds rounded down as
        // "0: 59".
        TickSeconds(40.05);
        EXPECT_EQ(Text("timeRemainingText"), "0: 59");
    }
}

TEST_F(LevelStartTest, TheTutorialHintFitsHowTheLevelStartsOnFootOrDriving) {
    const struct {
        int level;
        bool walking;
    } rows[] = {{1, true}, {3, false}, {18, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        ClearLevel();
        prefs_->SetInt(PrefsKeys::Tutorial, 0);
        StartLevel(row.level).StartGamePlayOK();
        EXPECT_TRUE(IsOn("tutorialPanel"));
        EXPECT_EQ(IsOn("walkTutorialHint"), row.walking);
        EXPECT_EQ(IsOn("driveTutorialHint"), !row.walking);
    }
}

TEST_F(LevelStartTest, ElapsedTimeCountsFromTheFirstFrameAndCashIsShownEveryFrame) {
    GameManagerScript& manager = StartLevel(3);
    TickSeconds(2);
    EXPECT_NEAR(manager.currentTime, 2.1, 1e-3);  // the start frame counts too
    prefs_->SetInt(PrefsKeys::TotalEarning, 4321);
    // One 0.1 s frame: it takes the elapsed time from 2.1 to 2.2 and picks up the cash straight
    // from the stored value.
    Frame();
    EXPECT_EQ(Text("totalCash"), "4321");
    // At time scale 0 a whole second adds nothing, so the 2.2 below comes from the one frame
    // above.
    engine_.GetTime().timeScale = 0;
    TickSeconds(1);
    EXPECT_NEAR(manager.currentTime, 2.2, 1e-3);
}

TEST_F(LevelStartTest, AZeroLimitShowsZeroThenTimesOutTheFrameAfterAndFailsSlowly) {
    // The limit has to be zero before the start reads it, so it is set in the callback; the list
    // counts from 0, which puts level 4 at index 3.
    GameManagerScript& manager = StartLevel(
        4, 0, [](GameManagerScript& m) { m.ALLLevels[3]->GetComponent<LvlData>()->levelTime = 0; });
    EXPECT_EQ(Text("timeRemainingText"), " 0");
    manager.StartGamePlayOK();
    // The first frame shows the spent clock and the second fails the level, so the two are ticked
    // apart.
    Frame();
    EXPECT_EQ(Text("timeRemainingText"), "0: 0");
    EXPECT_FALSE(manager.isLevelFailed);
    Frame();
    EXPECT_TRUE(manager.isLevelFailed);
    EXPECT_FALSE(manager.isTimerOn);
    EXPECT_FLOAT_EQ(engine_.GetTime().timeScale, 0.3f);
    EXPECT_EQ(prefs_->GetString(PrefsKeys::GameOver), "LevelFailed");
    EXPECT_EQ(Stored(std::string(PrefsKeys::Earning)), 0);
    EXPECT_EQ(prefs_->HasKey(PrefsKeys::Time), true);
    EXPECT_FALSE(IsOn("backGroundMusic"));
    EXPECT_FALSE(IsOn("tractorJoyStick"));

    // The panel waits for real seconds, whatever the slow motion.
    TickSeconds(kFailedWait - 0.2);
    EXPECT_FALSE(IsOn("levelFailedPanel"));
    // At time scale 0.3 a wait in scaled time would take more than three times as long and miss
    // the check 0.1 s past kFailedWait.
    TickSeconds(0.3);
    EXPECT_TRUE(IsOn("levelFailedPanel"));
    EXPECT_EQ(Progression().back().status, ProgressionStatus::Failed);
    EXPECT_EQ(Progression().back().stage, "level_4");
    // A failure pays nothing and unlocks nothing.
    EXPECT_EQ(Cash(), 0);
    // The keys must be absent, not zero: a failure writes neither of them.
    EXPECT_FALSE(prefs_->HasKey(PrefsKeys::Star(4)));
    EXPECT_FALSE(prefs_->HasKey(PrefsKeys::UnlockedLevel));
}

TEST_F(LevelStartTest, ConfirmingAppliesTheStoredControlSchemeAndAnUnknownOneChangesNothing) {
    // The stored name is matched exactly: lower-case "joystick" switches on nothing.
    const struct {
        const char* stored;
        bool joystickShown;
    } rows[] = {{"JoyStick", true}, {"joystick", false}, {"", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        ClearLevel();
        GameManagerScript& manager = StartLevel(3);
        auto changerObject = std::make_unique<SceneObject>("controlsChanger");
        auto& changer = changerObject->AddComponent<ControlsChanger>();
        // Gives each of these references a child of its own, so that none is empty when a scheme
        // is applied; joystickControls is made separately because the test watches it.
        for (auto field : {&ControlsChanger::steeringActiveImg, &ControlsChanger::touchScreenActiveImg,
                           &ControlsChanger::joystickActiveImg, &ControlsChanger::gyroActiveImg,
                           &ControlsChanger::steeringConttols, &ControlsChanger::touchScreenControls,
                           &ControlsChanger::leftrightControls, &ControlsChanger::gyroControls}) {
            changer.*field = changerObject->CreateChild("part");
        }
        SceneObject& joystick = changerObject->CreateChild("joystickControls");
        // Off to begin with, so that finding it on can only be the work of the confirmation.
        joystick.SetActive(false);
        changer.joystickControls = joystick;
        prefs_->SetString(PrefsKeys::Controls, "");
        // The object joins the scene with its fields already set. The pointer is empty after the
        // move, so the rest goes through the references taken before.
        engine_.GetScene().Adopt(std::move(changerObject));
        // The choice is made after the changer was created, as on the settings panel of level 2.
        prefs_->SetString(PrefsKeys::Controls, row.stored);
        manager.StartGamePlayOK();
        EXPECT_EQ(joystick.ActiveSelf(), row.joystickShown);
        // The test added this changer itself, so it removes it before the next row adds another.
        engine_.GetScene().Destroy(changer.Object());
    }
}

}  // namespace
}  // namespace furrow
