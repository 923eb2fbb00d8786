// Completion: cash, stars, unlocks, the completion panel, and the doubled reward.
#include <gtest/gtest.h>

#include <string>

#include "parking_fixture.h"
#include "platform/services/ad_network.h"

namespace furrow::test {
namespace {

// Adds a shortcut that finishes a level at a chosen moment, since the share of the 100 s limit
// used decides the stars.
class LevelOutcomeTest : public ParkingFixture {
protected:
    // Completes `level` after `secondsTaken` of the 100 s limit.
    GameParkingController& Complete(int level, float secondsTaken) {
        ClearAndStart(level, -1);
        controller_->StartGamePlayOK();
        // Time already on the clock and the time the tractor must stand in the spot are taken off,
        // so that completion falls close to secondsTaken. For 20 s the drive starts at 20 minus
        // the hold.
        TickSeconds(secondsTaken - controller_->CurrentTime() - ParkingFiller::kHoldSeconds);
        DriveIntoSpot();
        TickSeconds(kSpotHold);
        // A fatal assertion needs a function returning void, so a failure here is recorded and the
        // test continues.
        EXPECT_TRUE(controller_->isLevelCompleted);
        return *controller_;
    }
    // Until the panel is up and its numbers are in.
    void WaitForPanel() { TickSeconds(1 + kCompleteWait + 2.7); }
};

TEST_F(LevelOutcomeTest, CompletionCreditsTheSceneRewardAndFiveHundredAndReportsIt) {
    // An opening balance of 250 separates the two totals: the parking cash holds only this level's
    // gain, while the overall cash keeps the 250 as well.
    prefs_->SetInt(PrefsKeys::TotalEarning, 250);
    GameParkingController& controller = Complete(7, 20);
    EXPECT_EQ(Stored(PrefsKeys::ParkingCash), kSceneReward + 500);
    EXPECT_EQ(Cash(), 250 + kSceneReward + 500);
    EXPECT_EQ(controller.totalEarning, Cash());
    EXPECT_EQ(controller.earning, 500);
    EXPECT_EQ(controller.earninglvl, 500);
    EXPECT_EQ(prefs_->GetString(PrefsKeys::GameOver), "LevelComplete");
    EXPECT_FALSE(controller.isTimerOn);
    EXPECT_TRUE(IsOn("finishVFX"));
    EXPECT_TRUE(IsOn("DoubleRewardBtn"));
    ASSERT_FALSE(Progression().empty());
    EXPECT_EQ(Progression().back().status, ProgressionStatus::Completed);
    EXPECT_EQ(Progression().back().environment, "env_2");
    EXPECT_EQ(Progression().back().stage, "level_7");
    // Exactly one event means the completed one is the whole report.
    EXPECT_EQ(Progression().size(), 1u) << "a parking level sends no started event";
}

// Using 20, 40 and 70 of the 100 seconds gives three, two and one stars. The rows replay level 5
// on one store from best to worst, so the stored count has to fall from 3 to 1; in rising order, a
// store that kept the best result would pass too.
TEST_F(LevelOutcomeTest, TheShareOfTimeUsedSetsStarsRewardAndTheStoredCountWhichAReplayOverwrites) {
    const struct {
        float seconds;
        int stars;
        int reward;
    } rows[] = {{20, 3, 500}, {40, 2, 300}, {70, 1, 100}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seconds);
        GameParkingController& controller = Complete(5, row.seconds);
        EXPECT_EQ(controller.StarsAchieved(), row.stars);
        EXPECT_EQ(controller.levelReward, row.reward);
        EXPECT_EQ(Stored(PrefsKeys::Starx(5)), row.stars);
        EXPECT_EQ(IsOn("star1"), row.stars > 0);
        EXPECT_EQ(IsOn("star2"), row.stars > 1);
        EXPECT_EQ(IsOn("star3"), row.stars > 2);
    }
}

// Only the highest unlocked level moves the limit: finishing level 3 with 5 unlocked leaves 5.
// Level 19 opens 20, and finishing 20 stays at 20.
TEST_F(LevelOutcomeTest, CompletingTheHighestUnlockedLevelUnlocksTheNextUpToTwenty) {
    const struct {
        int unlocked;
        int level;
        int after;
    } rows[] = {{5, 5, 6}, {5, 3, 5}, {1, 1, 2}, {20, 20, 20}, {19, 19, 20}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.level);
        // Set again for each row, because the completion before it may have changed the value.
        prefs_->SetInt(PrefsKeys::UnlockedLevelParking, row.unlocked);
        Complete(row.level, 20);
        EXPECT_EQ(Stored(PrefsKeys::UnlockedLevelParking), row.after);
    }
}

TEST_F(LevelOutcomeTest, ThePanelComesAfterTheDelayWithTheTractorFrozenAndHiddenAndTheNumbersCounted) {
    Complete(3, 20);
    SceneObject& tractor = Tractor();
    // Stops 0.3 s before the panel is due; the next 0.5 s ends 0.2 s past it, which pins the delay
    // from both sides.
    TickSeconds(1 + kCompleteWait - 0.3);
    EXPECT_FALSE(IsOn("levelCompletePanel"));
    EXPECT_TRUE(tractor.ActiveSelf());
    TickSeconds(0.5);
    EXPECT_TRUE(IsOn("levelCompletePanel"));
    EXPECT_FALSE(tractor.ActiveSelf());
    EXPECT_EQ(tractor.GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll);
}

// The star tier changes levelReward but not this payment: one star has a tier of 100, yet the
// panel shows 500 and 500 is paid on top of the scene reward.
TEST_F(LevelOutcomeTest, ThePanelShowsTheTwoAmountsPaidWhateverTheStars) {
    const struct {
        float seconds;
        int stars;
    } rows[] = {{20, 3}, {40, 2}, {70, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stars);
        // Read before the level, because completion credits the cash before the panel appears.
        const int before = Cash();
        GameParkingController& controller = Complete(5, row.seconds);
        ASSERT_EQ(controller.StarsAchieved(), row.stars);
        WaitForPanel();
        EXPECT_EQ(Text("lvlReward"), " " + std::to_string(kSceneReward)) << "the reward that was paid";
        EXPECT_EQ(Text("finalScoreText"), " 500");
        EXPECT_EQ(kSceneReward + 500, Cash() - before) << "the two add up to the cash gained";
    }
}

TEST_F(LevelOutcomeTest, TheDoubledRewardAfterTheAdAddsFifteenHundredAndTheTierReward) {
    AdsManager& ads = MakeManager();
    StartFrame();
    // Gives the rewarded ad time to load; without one, Reward2X would show the warning instead.
    TickSeconds(4);
    ASSERT_TRUE(ads.IsRewardedAvailable());
    Complete(3, 20);
    WaitForPanel();
    // Read after the normal payout, so the difference is the doubled reward alone.
    const int before = Cash();
    controller_->Reward2X();
    ASSERT_NE(Network().FullScreen(), nullptr);
    TickSeconds(6);  // the rewarded countdown
    CloseFullScreenAd();
    // 1500 plus the three-star tier of 500 makes 2000.
    EXPECT_EQ(Cash(), before + 2000);
    EXPECT_EQ(Text("doubleCashTxt"), "2000");
    EXPECT_FALSE(IsOn("DoubleRewardBtn"));
    EXPECT_TRUE(IsOn("DoubleRewadPanel"));
    EXPECT_TRUE(IsOn("doubleCashBar"));
}

// No ads manager is made here, so no rewarded ad can be available. The button stays on, so the
// offer is not used up by the failed attempt.
TEST_F(LevelOutcomeTest, WithoutARewardedAdTheWarningShowsAndNothingIsPaid) {
    GameParkingController& controller = Complete(3, 20);
    WaitForPanel();
    const int before = Cash();
    controller.Reward2X();
    EXPECT_TRUE(IsOn("rewardWarning"));
    EXPECT_TRUE(IsOn("DoubleRewardBtn"));
    EXPECT_EQ(Cash(), before);
}

}  // namespace
}  // namespace furrow::test
