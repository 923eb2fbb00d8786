// Rules of play on the shipped career scene, driven through its triggers: the work bar and the
// counting guard, refuelling that completes once, the bonus run with its milestone, the house
// purchase at the price, one below and on a replay, and the time-out in slow motion.
#include <gtest/gtest.h>

#include <string>

#include "career/game_manager_script.h"
#include "career/lvl_data.h"
#include "career_scene_fixture.h"
#include "menus/level_manager.h"
#include "menus/scene_switch.h"
#include "menus/tractor_selection.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/scenes/scene_loader.h"
#include "platform/ui/slider.h"
#include "progress/prefs_keys.h"
#include "scenario/player_autopilot.h"

namespace furrow {
namespace {

using testing::CareerSceneFixture;

// Runs whole levels and checks what they leave behind in three places: the manager's flags, the
// canvas and the stored preferences. Each test starts a level and confirms the objective before it
// acts. Work is then done by the autopilot or by a button press, or the clock is simply left to
// run out. A few frames or seconds are ticked before the checks, because completion, panels and
// pop-ups follow their cause with a delay. The store outlives a restart of the scene within a
// test, which the house purchase relies on and the milestone test has to undo.
class CareerPlayTest : public CareerSceneFixture {
protected:
    // Reads the store anew on each call, so it shows payouts made since the last check. A fresh
    // store gives 0.
    int Cash() { return harness.Prefs().GetInt(PrefsKeys::TotalEarning); }
};

TEST_F(CareerPlayTest, HarvestFillsTheWorkBarAndDrivingBackCountsNothingMore) {
    StartLevel(3);
    ConfirmObjective();
    PlayerAutopilot autopilot(harness);
    // The return value is the number of objects worked, here all 12 crops, which must agree with
    // the level's own count below.
    EXPECT_EQ(autopilot.Visit("Wheat", 6), 12);
    harness.Tick(2);
    GameManagerScript& manager = Manager();
    EXPECT_TRUE(manager.isLevelCompleted);
    EXPECT_EQ(manager.levelsInfo->currentItem, 12);
    EXPECT_FLOAT_EQ(harness.SliderValue("Canvas/progressBar"), 100);
    EXPECT_EQ(Cash(), 1000);
    // A fresh store reads as level 1 open, and level 3 is above it: one more level opens.
    EXPECT_EQ(harness.Prefs().GetInt(PrefsKeys::UnlockedLevel), 2);
    EXPECT_EQ(harness.Prefs().GetInt(PrefsKeys::Star(3)), 3);
    // Done crops have their box collider off: a second pass counts and pays nothing.
    autopilot.DriveTo(harness.Get("Levels/Level3/Field/wheat0"), 6);
    // Thirty frames give a wrong second trigger time to show up before the totals are compared.
    harness.Tick(30);
    EXPECT_EQ(manager.levelsInfo->currentItem, 12);
    EXPECT_EQ(Cash(), 1000);
    EXPECT_TRUE(harness.TickUntil([&] { return harness.IsActive("Canvas/levelCompletePanel"); }, 5));
}

TEST_F(CareerPlayTest, StandingAtThePumpFillsTheTankAndCompletesOnce) {
    StartLevel(13);
    ConfirmObjective();
    const float start = harness.SliderValue("Canvas/fuelBar");
    // Guards the later check for 100: a bar that began full would pass it without any refuelling.
    EXPECT_LT(start, 100);
    PlayerAutopilot autopilot(harness);
    autopilot.DriveTo(harness.Get("Levels/Level13/fuelPump"), 6);
    ASSERT_TRUE(harness.TickUntil([&] { return Manager().isLevelCompleted; }, 20));
    EXPECT_FLOAT_EQ(harness.SliderValue("Canvas/fuelBar"), 100);
    // The tractor is still at the pump with a full tank. If completion fired again in these
    // seconds, the cash would read 2000 or more instead of 1000.
    ASSERT_TRUE(harness.TickSeconds(3));
    EXPECT_EQ(Cash(), 1000) << "a full tank completes the level once";
}

TEST_F(CareerPlayTest, TheBonusRunOfLevelTenPaysSevenHundredAndUnlocksTheThirdTractor) {
    StartLevel(10);
    ConfirmObjective();
    PlayerAutopilot autopilot(harness);
    EXPECT_EQ(autopilot.Visit("Bonus", 6), 8);
    harness.Tick(2);
    EXPECT_TRUE(harness.IsActive("Canvas/bonusPanel"));
    // Eight pickups bring the reward to 80, which is ten for each.
    EXPECT_EQ(harness.Text("**/bonusRewardTxt"), "80");
    EXPECT_EQ(harness.Text("**/bonustext"), "80");
    EXPECT_EQ(Cash(), 700);
    EXPECT_EQ(TractorSelection::tractorIndex, 2);
    // The index counts from 0 but the store holds index + 1: tractor index 2 is saved as 3, and
    // its pop-up also carries the number 3.
    EXPECT_EQ(harness.Prefs().GetInt(PrefsKeys::farmTractor(2)), 3);
    // The pop-up comes after a delay, so it is looked for only once 2.6 s have passed.
    ASSERT_TRUE(harness.TickSeconds(2.6));
    EXPECT_TRUE(harness.IsActive("Canvas/UnlockTractorPopUps/tractorPopUp3"));
}

TEST_F(CareerPlayTest, TheHouseSellsAtItsPriceOnlyOnceAndNotForLess) {
    // A pointer rather than a reference, because each purchase starts the scene again and the
    // checks must look at the manager of the latest start.
    GameManagerScript* manager = nullptr;
    const auto buy = [&](int cash) {
        // Cash is stored before the start, so the scene opens with the amount under test.
        harness.Prefs().SetInt(PrefsKeys::TotalEarning, cash);
        StartLevel(20);
        ConfirmObjective();
        manager = &Manager();
        EXPECT_TRUE(harness.Press("Canvas/HouseBuyBtn").pressed);
        harness.Tick(2);
    };
    const int price = 15000;
    // One below the price, 14999, must be refused with the cash untouched and the house still
    // stored as 0, not owned.
    buy(price - 1);
    EXPECT_TRUE(harness.IsActive("Canvas/insufficientPanel"));
    EXPECT_FALSE(manager->isLevelCompleted);
    EXPECT_EQ(Cash(), price - 1);
    EXPECT_EQ(harness.Prefs().GetInt(PrefsKeys::HOUSE(0)), 0);

    buy(price);
    EXPECT_FALSE(harness.IsActive("Canvas/insufficientPanel"));
    EXPECT_FALSE(harness.IsActive("Canvas/HouseBuyBtn"));
    EXPECT_TRUE(manager->isLevelCompleted);
    EXPECT_EQ(harness.Prefs().GetInt(PrefsKeys::HOUSE(0)), 1);
    EXPECT_EQ(Cash(), 1000) << "the price is paid, then the completion adds its 1000";

    // With 30000 in hand money cannot be the reason for refusal, so only the ownership saved by
    // the second purchase can be. Nothing may be deducted either.
    buy(price * 2);
    EXPECT_TRUE(harness.IsActive("Canvas/insufficientPanel")) << "the house is already owned";
    EXPECT_FALSE(manager->isLevelCompleted);
    EXPECT_EQ(Cash(), price * 2);
}

TEST_F(CareerPlayTest, TimeOutFailsInSlowMotionAndShowsThePanelAfterTheRealTimeWait) {
    StartLevel(7);
    ConfirmObjective();
    GameManagerScript& manager = Manager();
    // The limit comes from the level itself, with five seconds to spare, so retuning the level
    // does not break the test.
    ASSERT_TRUE(harness.TickUntil([&] { return manager.isLevelFailed; }, manager.levelTime + 5));
    EXPECT_EQ(harness.Text("**/timeRemainingText"), "0: 0");
    EXPECT_FLOAT_EQ(harness.TimeScale(), 0.3f);
    EXPECT_FALSE(harness.IsActive("Canvas/levelFailedPanel"));
    // Counted in real time: at a time scale of 0.3 a wait in game time would last about 3.3 times
    // as long, and the panel would still be hidden here.
    harness.TickRealSeconds(manager.levelFailedTime + 0.1);
    EXPECT_TRUE(harness.IsActive("Canvas/levelFailedPanel"));
    EXPECT_EQ(harness.Prefs().GetString(PrefsKeys::GameOver), "LevelFailed");
    EXPECT_EQ(Cash(), 0);
}

TEST_F(CareerPlayTest, PauseHoldsTheClockAndNextLeavesForTheFollowingLevel) {
    StartLevel(2);
    ConfirmObjective();
    ASSERT_TRUE(harness.Press("Canvas/PauseButton").pressed);
    harness.Tick(1);
    EXPECT_TRUE(harness.IsActive("Canvas/pausePanel"));
    EXPECT_FLOAT_EQ(harness.TimeScale(), 0);
    ASSERT_TRUE(harness.Press("Canvas/pausePanel/box/ResumeButton").pressed);
    harness.Tick(1);
    EXPECT_FALSE(harness.IsActive("Canvas/pausePanel"));
    EXPECT_FLOAT_EQ(harness.TimeScale(), 1);

    PlayerAutopilot autopilot(harness);
    EXPECT_EQ(autopilot.Visit("PickupSandTool", 6), 1);
    EXPECT_TRUE(harness.IsActive("Tractors/Tractor0/sandTool")) << "the spreader hangs on the tractor";
    ASSERT_TRUE(harness.TickUntil([&] { return harness.IsActive("Canvas/levelCompletePanel"); }, 5));
    // Must come before the press, so that the load cannot finish on its own and the bar can be
    // held at a chosen share.
    harness.Loader().SetManualBackground(true);
    ASSERT_TRUE(harness.Press("Canvas/levelCompletePanel/box/NextButton").pressed);
    EXPECT_EQ(LevelManager::levelNumber, 3);
    EXPECT_TRUE(harness.IsActive("Canvas/loadingPanel"));
    // Half loaded after the hold: the bar stands at half its range, like its text.
    harness.Loader().RunBackground(0.5f);
    harness.TickSeconds(SceneSwitch::kGateSeconds + 0.1);
    EXPECT_EQ(harness.Text("**/loadingPercentageText"), "50 %");
    const Slider& bar = *harness.Get("**/loadingBar").GetComponent<Slider>();
    // Compared as a share of maxValue, so the check holds whatever range the slider uses.
    EXPECT_FLOAT_EQ(bar.Value() / bar.maxValue, 0.5f);
}

TEST_F(CareerPlayTest, MilestoneFieldLevelsUnlockTheirTractorAfterThePanel) {
    struct Milestone {
        int level;
        const char* tag;
        int tractorIndex;
        const char* popUp;
    };
    // tractorIndex counts from 0 and the pop-up names from 1: level 5 unlocks index 1, shown by
    // tractorPopUp2 and stored as 2.
    const Milestone milestones[] = {{5, "Grass", 1, "tractorPopUp2"}, {15, "Wheat", 3, "tractorPopUp4"}};
    for (const Milestone& milestone : milestones) {
        SCOPED_TRACE(milestone.level);
        // Each round needs an empty store. Otherwise the tractor unlocked and selected by the
        // first round would carry over into the second.
        harness.UseFreshDataFolder();
        StartLevel(milestone.level);
        ConfirmObjective();
        PlayerAutopilot autopilot(harness);
        autopilot.Visit(milestone.tag, 6);
        ASSERT_TRUE(harness.TickUntil([&] { return harness.IsActive("Canvas/levelCompletePanel"); }, 5));
        EXPECT_FALSE(harness.IsActive("**/UnlockProgressImage"));
        EXPECT_EQ(TractorSelection::tractorIndex, milestone.tractorIndex);
        EXPECT_EQ(harness.Prefs().GetInt(PrefsKeys::farmTractor(milestone.tractorIndex)),
                  milestone.tractorIndex + 1);
        // The unlocked tractor also becomes the selected one, stored as index + 1 like the unlock
        // itself.
        EXPECT_EQ(harness.Prefs().GetInt(PrefsKeys::SelectedTractor), milestone.tractorIndex + 1);
        ASSERT_TRUE(harness.TickSeconds(2.6));
        EXPECT_TRUE(harness.IsActive(std::string("Canvas/UnlockTractorPopUps/") + milestone.popUp));
    }
}

}  // namespace
}  // namespace furrow
