/*
 * Exercises the window around the reward timer: when it opens and closes, which buttons it offers,
 * its test controls, the scroll position and the day colours. The tests go through the shared
 * fixture, mostly opening the scene with a JSON overlay and pressing buttons by path. Opening
 * takes two frames, one for the scene to arrive and one for the timer to decide, and several
 * checks depend on that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "daily_rewards_fixture.h"
#include "platform/ui/button_shortcut.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"

namespace furrow::test {
namespace {

using DailyRewardsWindowTest = DailyRewardsFixture;

// Overlay that keeps the window up when no reward is waiting and after the reward panel closes.
constexpr const char* kKeepOpen = R"("components": [{"type": "DailyRewards", "fields": {"keepOpen": true}}])";

TEST_F(DailyRewardsWindowTest, KeepOpenLeavesTheWindowUpAfterTheRewardPanel) {
    Open(kKeepOpen);
    ASSERT_TRUE(Press("**/buttonClaim"));
    ASSERT_TRUE(Press("**/buttonCloseReward"));
    EXPECT_FALSE(IsActive("**/panelReward"));
    EXPECT_TRUE(WindowOpen());

    ASSERT_TRUE(Press("**/buttonClose"));
    EXPECT_FALSE(WindowOpen());
    // Reopening by hand after the claim offers the close button, since nothing is left to claim.
    Window().OpenWindow();
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(IsActive("**/buttonClose"));
}

// Back takes one layer per press: first the reward panel, then the window. While a reward waits it
// finds nothing to press and returns false.
TEST_F(DailyRewardsWindowTest, BackClosesTheRewardPanelThenTheWindowButNeverSkipsAClaim) {
    const auto back = [this] {
        return ButtonShortcut::PressTopMost(engine_.GetScene(), ButtonShortcut::kBack, {1280, 720});
    };
    Open(kKeepOpen);
    EXPECT_FALSE(back()) << "a waiting reward is claimed, not closed";
    EXPECT_TRUE(WindowOpen());
    ASSERT_TRUE(Press("**/buttonClaim"));
    EXPECT_TRUE(back());
    EXPECT_FALSE(IsActive("**/panelReward"));
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(back());
    EXPECT_FALSE(WindowOpen());
}

TEST_F(DailyRewardsWindowTest, ShipsWithoutTheTestControls) {
    Open();
    EXPECT_FALSE(Window().isDebug);
    EXPECT_FALSE(IsActive("**/panelDebug"));
    // IsActive is false for an absent object too, so this lookup proves that the panel ships and
    // is merely switched off.
    EXPECT_TRUE(Object("**/panelDebug").FindChild("buttonReset") != nullptr);
}

TEST_F(DailyRewardsWindowTest, TestControlsMoveTheClockAndResetTheStreak) {
    Open(R"("components": [{"type": "DailyRewardsInterface", "fields": {"isDebug": true}},
                           {"type": "DailyRewards", "fields": {"keepOpen": true}}])");
    ASSERT_TRUE(IsActive("**/panelDebug"));
    ASSERT_TRUE(Press("**/buttonClaim"));
    ASSERT_TRUE(Press("**/buttonCloseReward"));

    // The test hours add up: 1 hour after the claim offers nothing, and 1 + 24 = 25 hours offer
    // day 2.
    ASSERT_TRUE(Press("**/buttonAdvanceHour"));
    EXPECT_EQ(Rewards().availableReward, 0);
    ASSERT_TRUE(Press("**/buttonAdvanceDay"));
    EXPECT_EQ(Rewards().availableReward, 2);
    EXPECT_EQ(StateOf(2), DailyRewardState::UNCLAIMED_AVAILABLE);
    const RoundTripDateTime now = Rewards().now;
    ASSERT_TRUE(Press("**/buttonClaim"));
    // Day 1 paid 100 and day 2 pays 200.
    EXPECT_EQ(Cash(), 300);
    EXPECT_EQ(prefs_->GetInt(PrefsKeys::DebugTime), 25);
    EXPECT_EQ(prefs_->GetString(PrefsKeys::LastRewardTime), (now + std::chrono::hours(25)).Text());
    ASSERT_TRUE(Press("**/buttonCloseReward"));

    // Reset removes the three keys instead of writing zeros, and leaves the cash at 300.
    ASSERT_TRUE(Press("**/buttonReset"));
    for (std::string_view key : {DailyRewards::GetLastRewardKey(), DailyRewards::GetLastRewardTimeKey(),
                                 DailyRewards::GetDebugTimeKey()}) {
        EXPECT_FALSE(prefs_->HasKey(key)) << key;
    }
    Tick();
    EXPECT_EQ(Rewards().availableReward, 1);
    EXPECT_EQ(StateOf(1), DailyRewardState::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(Text("**/textTimeDue"), "You can claim your reward!");
    EXPECT_EQ(Cash(), 300);

    ASSERT_TRUE(Press("**/buttonReloadScene"));
    // One frame brings in the new scene and the next lets the duplicate window remove itself.
    Tick(2);
    EXPECT_EQ(engine_.GetScene().FindAllNamed(kWindow).size(), 1u);
}

struct ScrollCase {
    // 0: a fresh store.
    int lastDay;
    double hoursAgo;
    // 1 shows the top of the list, 0 its bottom.
    float position;
};

class DailyRewardsScrollTest : public DailyRewardsFixture,
                               public ::testing::WithParamInterface<ScrollCase> {};

// With seven entries the rows fit 1 - lastDay / 6: a claim of day 3 gives 0.5 and day 6 gives 0.
// The last row has no reward waiting, so the list is positioned even though the window stays
// closed.
TEST_P(DailyRewardsScrollTest, TheListScrollsToTheDayAfterTheLastClaim) {
    // Day 0 stores nothing, so hoursAgo is ignored in that row.
    if (GetParam().lastDay > 0) {
        StoreClaim(GetParam().lastDay, GetParam().hoursAgo);
    }
    Open();
    EXPECT_EQ(Object("**/dailyRewardsGroup").ChildCount(), 7);
    EXPECT_FLOAT_EQ(Object("**/scrollRect").GetComponent<ScrollView>()->VerticalNormalizedPosition(),
                    GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(Days, DailyRewardsScrollTest,
                         ::testing::Values(ScrollCase{0, 0, 1.0f}, ScrollCase{3, 30, 0.5f},
                                           ScrollCase{6, 30, 0.0f}, ScrollCase{3, 1, 0.5f}));

TEST_F(DailyRewardsWindowTest, StaysClosedUntilTheTimerDecides) {
    // Loads by hand because Open would play both frames and hide the state between them.
    const SceneLoadHandle load = loader_->LoadSceneFromText("Rewards", SceneWith(), false);
    Tick();
    ASSERT_TRUE(load.Done());
    EXPECT_FALSE(WindowOpen()) << "the frame the scene comes in on";
    Tick();
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(Object("**/dailyRewardsGroup").ChildCount(), 7);
}

TEST_F(DailyRewardsWindowTest, DaysShowTheirStateWhenAClosedWindowOpens) {
    StoreClaim(2, 1);
    Open();
    ASSERT_FALSE(WindowOpen());
    // No frame runs between this call and the first colour checks, so opening itself has to paint
    // the days.
    Window().OpenWindow();
    const auto background = [this](const std::string& entry) {
        return Object(entry + "/imageRewardBackground").GetComponent<Image>()->color;
    };
    const DailyRewardUI& day1 = *Object("**/dailyRewardsGroup/Day1").GetComponent<DailyRewardUI>();
    EXPECT_EQ(background("**/dailyRewardsGroup/Day1"), day1.colorClaimed);
    EXPECT_EQ(background("**/dailyRewardsGroup/Day3"), background("**/dailyRewardTemplate"));
    // Without this difference the checks above could not tell a claimed day from an untouched one.
    EXPECT_NE(day1.colorClaimed, background("**/dailyRewardTemplate"));
    Tick();
    EXPECT_EQ(background("**/dailyRewardsGroup/Day3"), background("**/dailyRewardTemplate"));
}

// The fresh store has day 1 waiting, which would normally open the window. After a failed start it
// stays closed, yet the timer counts as initialized and opening by hand still offers the claim.
TEST_F(DailyRewardsWindowTest, AFailedTimerStartLeavesTheWindowAsItIs) {
    Open(
        R"("components": [{"type": "DailyRewards", "fields": {"isErrorConnect": true, "errorMessage": "offline"}}])");
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(Rewards().isInitialized);
    Window().OpenWindow();
    EXPECT_TRUE(IsActive("**/buttonClaim"));
}

}  // namespace
}  // namespace furrow::test
