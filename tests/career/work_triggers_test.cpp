// The tractor's work trigger, the bonus trigger and the plain collection counter, driven through
// tagged objects by the physics world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/bonus_trigger.h"
#include "career/progress_script.h"
#include "career_fixture.h"

namespace furrow {
namespace {

// Drives the work trigger through tagged objects and checks how each tag counts towards completing
// the level. StartWith sets the target as the number of items before the level starts;
// DriveThrough then moves the trigger over an object, the tag decides what is switched on or off,
// and the count in the level data moves the bar until the target completes the level through the
// game manager. Bonus coins pay and finish in their own way, without the completion sequence. The
// last tests cover BonusTrigger, and ProgressScript, which is called directly instead of through
// physics.
class WorkTriggersTest : public test::CareerFixture {
protected:
    PlayerTrigger& Trigger() { return *PlayerTrigger::instance; }
    float Bar() { return Trigger().progressBar->Value(); }
    // Started level with `target` items.
    GameManagerScript& StartWith(int level, int target) {
        // The entries are default ones, as their number alone is the target. It has to be 0 or
        // more: a negative one would turn into a huge size in the cast.
        GameManagerScript& manager = StartLevel(level, 0, [level, target](GameManagerScript& m) {
            m.ALLLevels[level - 1]->GetComponent<LvlData>()->items.resize(static_cast<std::size_t>(target));
        });
        manager.StartGamePlayOK();
        return manager;
    }
    std::vector<SceneObject*> Row(const std::string& tag, int count) {
        std::vector<SceneObject*> objects;
        for (int i = 0; i < count; ++i) {
            objects.push_back(
                &WorkObject(tag + std::to_string(i), tag, Vec3(0, 0, 10.0f * static_cast<float>(i))));
        }
        return objects;
    }
    static bool InPlay(const SceneObject& object) { return object.GetComponent<BoxCollider>()->Enabled(); }
};

TEST_F(WorkTriggersTest, ThreeCropsFillTheBarCompleteOnLeavingTheThirdAndClearTheirEffects) {
    GameManagerScript& manager = StartWith(3, 3);
    const auto crops = Row("Wheat", 4);
    // Whole percents, rounded down: one of three is 33, two of three 66.
    const float bars[] = {33, 66, 100};
    for (int i = 0; i < 3; ++i) {
        // With true the trigger stays on the crop, so entering and leaving can be checked apart.
        DriveThrough(*crops[i], true);
        EXPECT_TRUE(InPlay(*crops[i])) << "crops count on leaving";
        workTrigger_->SetPosition(kParked);
        Frame();
        EXPECT_FALSE(InPlay(*crops[i]));
        EXPECT_FALSE(crops[i]->Child(0).ActiveSelf());
        EXPECT_TRUE(crops[i]->Child(1).ActiveSelf());
        EXPECT_FLOAT_EQ(Bar(), bars[i]);
        EXPECT_EQ(manager.isLevelCompleted, i == 2);
    }
    // Completion empties the list of effects; a crop cut afterwards adds one that stays, hence the
    // size of 1 further down.
    EXPECT_TRUE(Trigger().instantiatedObjects.empty());
    EXPECT_EQ(Cash(), 1000);

    // A fourth crop is cut all the same, but not counted and nothing completes again.
    DriveThrough(*crops[3]);
    EXPECT_FALSE(InPlay(*crops[3]));
    EXPECT_TRUE(crops[3]->Child(1).ActiveSelf());
    EXPECT_EQ(Trigger().instantiatedObjects.size(), 1u);
    EXPECT_EQ(Level(3).currentItem, 3);
    EXPECT_EQ(Cash(), 1000);

    // A done crop is out of play: driving back through it does nothing.
    DriveThrough(*crops[0]);
    // The collider of a done crop is off, so physics reports no second contact and the list does
    // not grow.
    EXPECT_EQ(Trigger().instantiatedObjects.size(), 1u);
}

TEST_F(WorkTriggersTest, APumpkinPastTheTargetCountsOnceMoreWithoutASecondCompletion) {
    StartWith(4, 1);
    const auto pumpkins = Row("PumpKin", 3);
    DriveThrough(*pumpkins[0]);
    EXPECT_FALSE(pumpkins[0]->Child(0).ActiveSelf());
    EXPECT_EQ(Cash(), 1000);
    // The second pumpkin still counts, 2 of 1 or 200 percent held at 100, and the third no longer
    // does. Crops differ: their count stops at the target itself.
    DriveThrough(*pumpkins[1]);
    EXPECT_EQ(Level(4).currentItem, 2);
    EXPECT_FLOAT_EQ(Bar(), 100);  // 200 percent, shown full
    DriveThrough(*pumpkins[2]);
    EXPECT_EQ(Level(4).currentItem, 2);
    EXPECT_EQ(Cash(), 1000);
}

TEST_F(WorkTriggersTest, SpotsAndSeedsShowTheirFirstChildAndALevelWithoutItemsNeverCompletes) {
    for (const char* tag : {"Sand", "Water", "Seeds"}) {
        SCOPED_TRACE(tag);
        ClearLevel();
        // With no items the target is 0: one spot brings the count to 1, but the bar stays at 0
        // and nothing completes.
        GameManagerScript& manager = StartWith(5, 0);
        SceneObject& spot = WorkObject(std::string(tag) + "Spot", tag, Vec3(0, 0, -20));
        // Switched off first, because these tags turn child 0 on, where crops and pumpkins turn it
        // off.
        spot.Child(0).SetActive(false);
        DriveThrough(spot);
        EXPECT_TRUE(spot.Child(0).ActiveSelf());
        EXPECT_FALSE(InPlay(spot));
        EXPECT_EQ(Level(5).currentItem, 1);
        EXPECT_FLOAT_EQ(Bar(), 0);
        EXPECT_FALSE(manager.isLevelCompleted);
        engine_.GetScene().Destroy(spot);
    }
}

TEST_F(WorkTriggersTest, DeliveriesHideTheirLoadAndCompleteWithTheEffect) {
    const struct {
        int level;
        const char* tag;
        const char* load;
    } rows[] = {{8, "DropWheats", "Load0"},
                {9, "Animals", "Load1"},
                {18, "SellCotton", "Load2"},
                {19, "MilkPack", "Load3"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        ClearLevel();
        GameManagerScript& manager = StartWith(row.level, 1);
        ASSERT_TRUE(IsOn(row.load));
        SceneObject& dropOff = WorkObject(std::string(row.tag) + "Point", row.tag, Vec3(0, 0, -30));
        // The trigger is still on the drop-off when the checks run, so a delivery counts on
        // entering, not on leaving like a crop.
        DriveThrough(dropOff, true);
        EXPECT_FALSE(IsOn(row.load));
        EXPECT_FALSE(dropOff.Child(0).ActiveSelf());
        EXPECT_TRUE(dropOff.Child(1).ActiveSelf());
        EXPECT_TRUE(IsOn("pickupVFX"));
        EXPECT_TRUE(manager.isLevelCompleted);
        engine_.GetScene().Destroy(dropOff);
    }
}

TEST_F(WorkTriggersTest, TheSandToolSwitchesOnTheFirstConnector) {
    StartWith(6, 1);
    SceneObject& tool = WorkObject("SandTool", "PickupSandTool", Vec3(0, 0, -20));
    DriveThrough(tool, true);
    EXPECT_FALSE(tool.ActiveSelf());
    EXPECT_TRUE(IsOn("Connector1"));
    EXPECT_TRUE(controller_->isLevelCompleted);
}

TEST_F(WorkTriggersTest, FiveCoinsOfABonusRunPayTheBonusAndAnExtraCoinCountsOnce) {
    prefs_->SetInt(PrefsKeys::UnlockedLevel, 7);
    GameManagerScript& manager = StartWith(7, 5);
    const auto coins = Row("Bonus", 6);
    for (int i = 0; i < 5; ++i) {
        DriveThrough(*coins[i]);
        EXPECT_FALSE(coins[i]->ActiveSelf());
        EXPECT_EQ(Text("bonustext"), std::to_string(10 * (i + 1)));
    }
    EXPECT_TRUE(IsOn("bonusPanel"));
    EXPECT_EQ(Text("bonusRewardTxt"), "50");
    // A bonus run pays 700 in place of the usual 1000, and only once: the sixth coin raises the
    // text to 60 but not the cash.
    EXPECT_EQ(Cash(), 700);
    EXPECT_EQ(Stored(std::string(PrefsKeys::Earning)), 700);
    EXPECT_EQ(Stored(std::string(PrefsKeys::UnlockedLevel)), 8);
    EXPECT_EQ(Stored(PrefsKeys::Star(7)), 3);
    EXPECT_FALSE(IsOn("backGroundMusic"));
    EXPECT_TRUE(manager.isLevelCompleted);
    EXPECT_EQ(Progression().back().status, ProgressionStatus::Completed);

    DriveThrough(*coins[5]);
    EXPECT_EQ(Text("bonustext"), "60");
    EXPECT_EQ(Cash(), 700);
    DriveThrough(*coins[5]);
    EXPECT_EQ(Text("bonustext"), "60");
    // No completion sequence follows a bonus run.
    TickSeconds(1 + kCompleteWait + 0.5);
    EXPECT_FALSE(IsOn("levelCompletePanel"));
}

TEST_F(WorkTriggersTest, BonusLevelTenStoresTheSecondMilestoneAtOnce) {
    StartWith(10, 1);
    // One coin meets the target of 1. A bonus run has no panel wait, so the milestone is stored in
    // the same step and the pop-up delay, between 2.2 s and 2.7 s, starts at the coin.
    DriveThrough(WorkObject("Coin", "Bonus", Vec3(0, 0, -20)));
    EXPECT_TRUE(IsOn("bonusPanel"));
    EXPECT_EQ(TractorSelection::tractorIndex, 2);
    EXPECT_EQ(Stored(std::string(PrefsKeys::SelectedTractor)), 3);
    EXPECT_EQ(Stored(PrefsKeys::farmTractor(2)), 3);
    EXPECT_FALSE(IsOn("UnlockProgressImage"));
    TickSeconds(2.2);
    EXPECT_FALSE(IsOn("PopUp1"));
    TickSeconds(0.5);
    EXPECT_TRUE(IsOn("PopUp1"));
}

TEST_F(WorkTriggersTest, TheBonusTriggerCollectsCoinsLikeTheWorkTrigger) {
    StartWith(16, 2);
    auto& bonusTrigger = workTrigger_->AddComponent<BonusTrigger>();
    bonusTrigger.cashVFX = Part("cashVFX");
    // Both triggers sit on the same object; left enabled, the work trigger would react to the same
    // coins and the result would not show what BonusTrigger does alone.
    workTrigger_->GetComponent<PlayerTrigger>()->SetEnabled(false);
    const auto coins = Row("Bonus", 2);
    DriveThrough(*coins[0]);
    EXPECT_EQ(Text("bonustext"), "10");
    DriveThrough(*coins[1]);
    EXPECT_TRUE(IsOn("bonusPanel"));
    EXPECT_EQ(Cash(), 700);
}

TEST_F(WorkTriggersTest, TheCounterCompletesAtItsTargetOnceAndKeepsMovingTheBar) {
    GameManagerScript& manager = StartWith(12, 3);
    SceneObject& counterObject = engine_.GetScene().CreateObject("Counter");
    auto detachedBar = std::make_unique<SceneObject>("counterBar");
    auto& bar = detachedBar->AddComponent<Slider>();
    engine_.GetScene().Adopt(std::move(detachedBar));
    auto& counter = counterObject.AddComponent<ProgressScript>();
    counter.progressBar = bar;
    // The counter goes by its own target of 2 and ignores the level's three items.
    counter.totalItemsTOCollect = 2;
    Frame();
    EXPECT_FLOAT_EQ(bar.Value(), 0);
    counter.CollectItem();
    EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
    EXPECT_FALSE(manager.isLevelCompleted);
    counter.CollectItem();
    EXPECT_TRUE(manager.isLevelCompleted);
    EXPECT_EQ(Cash(), 1000);
    counter.CollectItem();
    // The count runs on past the target, but completion is paid once.
    EXPECT_EQ(counter.itemsCollected, 3);
    EXPECT_EQ(Cash(), 1000);
}

}  // namespace
}  // namespace furrow
