// Completion, stars, unlocks, the completion sequence with its milestones, and the doubled reward.
#include <gtest/gtest.h>

#include <string>

#include "career_fixture.h"
#include "platform/services/ad_network.h"

namespace furrow {
namespace {

// Finishes career levels at a chosen elapsed time and checks what that pays, stores and puts on
// screen. CompleteLevel starts and confirms a level, plants the time and calls LevelCompleted;
// cash, stars and the unlocked level are stored within that call, while the music stop, the panel
// and any milestone pop-up follow as frames are ticked. Tests that look at the panel therefore
// tick first, with WaitForPanel or in shorter steps. Stored values outlive ClearLevel, so loops
// over several rows set or read their starting values again.
class LevelOutcomeTest : public test::CareerFixture {
protected:
    // Completes `level` after `secondsTaken` of the 100 s limit.
    GameManagerScript& CompleteLevel(int level, float secondsTaken) {
        GameManagerScript& manager = StartLevel(level);
        manager.StartGamePlayOK();
        // Elapsed time already runs from the level's first frame, so it is overwritten here, after
        // confirming and just before the completion that turns it into stars: 10 s gives three, 40
        // s two, 90 s one.
        manager.currentTime = secondsTaken;
        manager.LevelCompleted();
        return manager;
    }
    // Until the panel is up and its numbers and any pop-up are in.
    void WaitForPanel() { TickSeconds(1 + kCompleteWait + 2.7); }
};

TEST_F(LevelOutcomeTest, CompletionCreditsAThousandStopsTheClockAndStoresStars) {
    prefs_->SetInt(PrefsKeys::TotalEarning, 250);
    GameManagerScript& manager = CompleteLevel(3, 40);
    EXPECT_EQ(Cash(), 1250);
    // Earning holds this completion's credit alone, while the total adds it to the seeded 250: 250
    // + 1000 = 1250.
    EXPECT_EQ(Stored(std::string(PrefsKeys::Earning)), 1000);
    EXPECT_EQ(manager.totalEarning, 1250);
    EXPECT_EQ(manager.earning, 500);
    EXPECT_EQ(manager.earninglvl, 500);
    EXPECT_EQ(manager.starsAchieved, 2);
    // Not part of the credit: the two 500s above already make up the whole 1000.
    EXPECT_EQ(manager.levelReward, 300);
    EXPECT_EQ(Stored(PrefsKeys::Star(3)), 2);
    EXPECT_TRUE(IsOn("star1") && IsOn("star2"));
    EXPECT_FALSE(IsOn("star3"));
    EXPECT_FALSE(manager.isTimerOn);
    EXPECT_TRUE(manager.isLevelCompleted);
    EXPECT_TRUE(IsOn("finishVFX"));
    EXPECT_TRUE(IsOn("DoubleRewardBtn"));
    EXPECT_FALSE(IsOn("tractorJoyStick"));
    EXPECT_EQ(Progression().back().status, ProgressionStatus::Completed);
    EXPECT_EQ(Progression().back().stage, "level_3");
    EXPECT_EQ(engine_.GetLog().Count("Level is Completed"), 1);

    // The elapsed time stops with the completion; a second goal pays nothing more.
    TickSeconds(1);
    EXPECT_FLOAT_EQ(manager.currentTime, 40);
    manager.LevelCompleted();
    EXPECT_EQ(Cash(), 1250);
}

TEST_F(LevelOutcomeTest, UnlockRaisesOnlyFromTheHighestLevelAndNeverPastTwenty) {
    // The rows cover the highest level (3 becomes 4), replays below it (4 and 5 stay), the cap at
    // 20, and a stored 0, where finishing level 1 still opens level 2.
    const struct {
        int unlocked;
        int level;
        int after;
    } rows[] = {{3, 3, 4}, {4, 2, 4}, {5, 3, 5}, {20, 20, 20}, {0, 1, 2}};
    for (const auto& row : rows) {
        ClearLevel();
        prefs_->SetInt(PrefsKeys::UnlockedLevel, row.unlocked);
        CompleteLevel(row.level, 10);
        EXPECT_EQ(Stored(std::string(PrefsKeys::UnlockedLevel)), row.after)
            << row.unlocked << " unlocked, level " << row.level;
    }
}

TEST_F(LevelOutcomeTest, AReplayCreditsAgainAndOverwritesTheStarsEvenWithFewer) {
    CompleteLevel(4, 10);
    EXPECT_EQ(Stored(PrefsKeys::Star(4)), 3);
    ClearLevel();
    CompleteLevel(4, 90);
    EXPECT_EQ(Stored(PrefsKeys::Star(4)), 1);
    EXPECT_EQ(Cash(), 2000);
}

TEST_F(LevelOutcomeTest, TheSequenceStopsTheMusicThenShowsThePanelAfterRealSeconds) {
    GameManagerScript& manager = CompleteLevel(3, 10);
    SceneObject& tractor = *manager.activeTractor;
    TickSeconds(0.85);
    EXPECT_TRUE(IsOn("backGroundMusic"));
    TickSeconds(0.3);
    EXPECT_FALSE(IsOn("backGroundMusic"));
    engine_.GetTime().timeScale = 0.5f;  // the panel's wait is in real seconds
    // Brings the total to kCompleteWait + 0.85 s after completion, just short of the panel, and
    // the next 0.4 s carries it past. At half speed a wait in scaled time would still be running
    // then.
    TickSeconds(kCompleteWait - 0.3);
    EXPECT_FALSE(IsOn("levelCompletePanel"));
    TickSeconds(0.4);
    EXPECT_TRUE(IsOn("levelCompletePanel"));
    EXPECT_FALSE(tractor.ActiveSelf());
}

TEST_F(LevelOutcomeTest, ThePanelShowsTheTwoAmountsPaidWhateverTheStars) {
    const struct {
        float seconds;
        int stars;
    } rows[] = {{10, 3}, {40, 2}, {90, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stars);
        ClearLevel();
        const int before = Cash();
        GameManagerScript& manager = CompleteLevel(3, row.seconds);
        ASSERT_EQ(manager.starsAchieved, row.stars);
        WaitForPanel();
        EXPECT_EQ(Text("lvlReward"), " 500");
        EXPECT_EQ(Text("finalScoreText"), " 500");
        EXPECT_EQ(Cash() - before, 1000) << "the two add up to the cash gained";
    }
}

// The unlock progress display and milestones of the completion panel.
TEST_F(LevelOutcomeTest, ProgressDisplayAndMilestonesByLevel) {
    const struct {
        int level;
        bool progressShown;
        const char* nextUnlock;
        int tractorIndex;  // -1: no milestone
        const char* popUp;
    } rows[] = {{3, true, "6", -1, nullptr},   {6, true, "11", -1, nullptr},  {11, true, "16", -1, nullptr},
                {5, false, "6", 1, "PopUp0"},  {10, false, "6", 2, "PopUp1"}, {15, false, "6", 3, "PopUp2"},
                {16, false, "6", -1, nullptr}, {20, false, "6", -1, nullptr}};
    for (const auto& row : rows) {
        SCOPED_TRACE("level " + std::to_string(row.level));
        ClearLevel();
        // A static that outlives the level: a milestone in one row would otherwise show up as the
        // index of the next.
        TractorSelection::tractorIndex = 0;
        CompleteLevel(row.level, 10);
        // Stops 0.2 s after the panel is due, when its progress display is in but the pop-up is
        // not.
        TickSeconds(1 + kCompleteWait + 0.2);
        EXPECT_EQ(IsOn("UnlockProgressImage"), row.progressShown);
        // With the display off the label reads "6", even at level 20; with it on the label names
        // the next unlock, so level 6 shows "11".
        EXPECT_EQ(Text("totalLvlToUnlockTractor"), row.nextUnlock);
        if (row.progressShown) {
            EXPECT_EQ(Text("levelNoText"), std::to_string(row.level));
            EXPECT_FLOAT_EQ(controller_->UnlockTruckProgress->FillAmount(), 0.3f);
        }
        if (row.tractorIndex < 0) {
            EXPECT_EQ(TractorSelection::tractorIndex, 0);
            continue;
        }
        EXPECT_EQ(TractorSelection::tractorIndex, row.tractorIndex);
        // Both keys hold the index plus one: level 5 sets index 1 and stores 2.
        EXPECT_EQ(Stored(std::string(PrefsKeys::SelectedTractor)), row.tractorIndex + 1);
        EXPECT_EQ(Stored(PrefsKeys::farmTractor(row.tractorIndex)), row.tractorIndex + 1);
        EXPECT_FLOAT_EQ(controller_->UnlockTruckProgress->FillAmount(), 0);
        // Counted from the panel, 0.2 + 1.9 = 2.1 s is too early for the pop-up and 2.9 s is late
        // enough.
        TickSeconds(1.9);
        EXPECT_FALSE(IsOn(row.popUp));
        TickSeconds(0.8);
        EXPECT_TRUE(IsOn(row.popUp));
    }
}

TEST_F(LevelOutcomeTest, ACompletionAfterTheTimeOutIsRefused) {
    GameManagerScript& manager = StartLevel(3);
    manager.StartGamePlayOK();
    // Shortened after the clock was started, so a few 0.1 s frames are enough to run out the
    // level.
    manager.levelTime = 0.05f;
    TickSeconds(0.3);
    ASSERT_TRUE(manager.isLevelFailed);
    manager.LevelCompleted();
    EXPECT_FALSE(manager.isLevelCompleted);
    EXPECT_EQ(Cash(), 0);
    TickSeconds(kFailedWait + 0.2);
    EXPECT_TRUE(IsOn("levelFailedPanel"));
    EXPECT_FALSE(IsOn("levelCompletePanel"));
}

TEST_F(LevelOutcomeTest, DoubledRewardWithoutAnAdShowsTheWarningAndCreditsNothing) {
    GameManagerScript& manager = CompleteLevel(3, 10);
    WaitForPanel();
    manager.Reward2X();
    EXPECT_TRUE(IsOn("rewardWarning"));
    EXPECT_EQ(Cash(), 1000);
    EXPECT_TRUE(IsOn("DoubleRewardBtn"));
}

TEST_F(LevelOutcomeTest, DoubledRewardAfterTheAdAddsTwoThousandMore) {
    AdsManager& ads = MakeManager();
    StartFrame();
    TickSeconds(4);
    ASSERT_TRUE(ads.IsRewardedAvailable());
    GameManagerScript& manager = CompleteLevel(3, 10);
    WaitForPanel();
    manager.Reward2X();
    ASSERT_NE(Network().FullScreen(), nullptr);
    TickSeconds(6);  // the rewarded countdown
    // The credit is checked once the ad is closed: 1000 for the level plus 2000 makes 3000.
    CloseFullScreenAd();
    EXPECT_EQ(Cash(), 3000);
    EXPECT_EQ(Text("doubleCashTxt"), "2000");
    EXPECT_FALSE(IsOn("DoubleRewardBtn"));
    EXPECT_TRUE(IsOn("DoubleRewadPanel"));
    EXPECT_TRUE(IsOn("doubleCashBar"));
    EXPECT_FALSE(IsOn("rewardWarning"));
}

}  // namespace
}  // namespace furrow
