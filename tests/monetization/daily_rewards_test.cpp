/*
 * Checks the daily reward from its stored time text up to the cash paid. The first tests cover the
 * date format and the countdown text without an engine; the rest prepare preferences, open the
 * window through the fixture, press its buttons by path and compare the timer, the screen and the
 * store. The tables vary the last claimed day and the hours since then, which together decide the
 * day on offer. Preferences have to be stored before the window opens, and a claim rewrites them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "daily_rewards_fixture.h"

namespace furrow::test {
namespace {

using namespace std::chrono;

// Parsing and printing must be exact inverses, including the seventh fraction digit, a leap day
// and both ends of the year range. The last text shows that the range applies to local time: at
// offset -14:00 its UTC moment is already 13:59:59 on the first day of year 10000.
TEST(RoundTripDateTimeTest, ReadsBackWhatItWrites) {
    for (const char* text : {"2026-12-22T23:10:00.0000000+01:00", "2024-02-29T05:06:07.1234567+05:30",
                             "0001-01-01T00:00:00.0000000+00:00", "9999-12-31T23:59:59.9999999-14:00"}) {
        SCOPED_TRACE(text);
        const std::optional<RoundTripDateTime> parsed = RoundTripDateTime::Parse(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->Text(), text);
    }
    const RoundTripDateTime evening = *RoundTripDateTime::Parse("2026-12-22T23:10:00.0000000+01:00");
    EXPECT_EQ(evening.utc, sys_days(year{2026} / December / 22) + hours(22) + minutes(10));
    // Subtraction compares UTC moments, not wall clocks: 21:10 at -02:00 is 23:10 UTC, an hour
    // after the 22:10 UTC of the evening value.
    EXPECT_EQ(evening - *RoundTripDateTime::Parse("2026-12-22T21:10:00.0000000-02:00"), hours(-1));

    LocalDateTime device;
    // 1234567 microseconds carry into the seconds, giving 09:00:01.234567 UTC, or 03:30:01.234567
    // at the offset of -05:30. Both formatters have to agree on the padding and on the sign of a
    // negative offset with a half hour.
    device.utc = sys_days(year{2026} / March / 1) + hours(9) + microseconds(1234567);
    device.utcOffset = minutes(-330);
    EXPECT_EQ(RoundTripDateTime::From(device).Text(), device.Iso8601());
}

// One form is accepted, with seven fraction digits and a numeric offset of at most 14 hours. The
// rows each spoil one thing: a missing part, a trailing space, a date that does not exist (2026 is
// no leap year), or a field just past its limit. The last row has a sign where a digit belongs,
// which a plain integer parser would take.
TEST(RoundTripDateTimeTest, RefusesAnyOtherText) {
    for (const char* text : {"", "yesterday", "2026-12-22T23:10:00+01:00", "2026-12-22T23:10:00.0000000Z",
                             "2026-12-22T23:10:00.0000000", "2026-12-22 23:10:00.0000000+01:00",
                             "2026-12-22T23:10:00.0000000+01:00 ", "2026-12-22T23:10:00.000000x+01:00",
                             "2026-02-29T23:10:00.0000000+01:00", "2026-13-01T00:00:00.0000000+00:00",
                             "2026-12-22T24:00:00.0000000+01:00", "2026-12-22T23:60:00.0000000+01:00",
                             "2026-12-22T23:10:60.0000000+01:00", "2026-12-22T23:10:00.0000000+14:01",
                             "2026-12-22T23:10:00.0000000+01:60", "0000-12-22T23:10:00.0000000+01:00",
                             "-026-12-22T23:10:00.0000000+01:00"}) {
        EXPECT_FALSE(RoundTripDateTime::Parse(text).has_value()) << text;
    }
}

// Fractions are cut off, not rounded, so one tick short of 24 hours reads 23:59:59. Whole days are
// dropped: 29 hours read 05:00:00.
TEST(CountdownTextTest, ShowsHoursMinutesAndSecondsOfTheSpan) {
    struct Case {
        DateTimeTicks span;
        const char* text;
    };
    const std::vector<Case> cases = {
        {hours(1) + minutes(2) + seconds(3), "01:02:03"},
        {duration_cast<DateTimeTicks>(hours(24)) - DateTimeTicks(1), "23:59:59"},
        {duration_cast<DateTimeTicks>(days(1) + hours(5)), "05:00:00"},
        {DateTimeTicks(0), "00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyRewards::CountdownText(c.span), c.text);
    }
}

using DailyRewardsTest = DailyRewardsFixture;

TEST_F(DailyRewardsTest, FreshStoreOpensOnDayOneAndTheClaimPaysAHundred) {
    Open();
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(Rewards().availableReward, 1);
    EXPECT_EQ(StateOf(1), DailyRewardState::UNCLAIMED_AVAILABLE);
    EXPECT_EQ(StateOf(2), DailyRewardState::UNCLAIMED_UNAVAILABLE);
    EXPECT_EQ(Text("**/textTimeDue"), "You can claim your reward!");
    // Taken before the press, with no frame between, so that it equals the time the claim stores.
    const RoundTripDateTime claimedAt = Rewards().now;

    ASSERT_TRUE(Press("**/buttonClaim"));
    EXPECT_EQ(Cash(), 100);
    EXPECT_EQ(prefs_->GetInt(PrefsKeys::LastReward), 1);
    EXPECT_EQ(prefs_->GetString(PrefsKeys::LastRewardTime), claimedAt.Text());
    EXPECT_EQ(prefs_->GetInt(PrefsKeys::DebugTime), 0);
    EXPECT_TRUE(IsActive("**/panelReward"));
    EXPECT_EQ(Text("**/panelReward/box/textReward"), "You got 100 Cash!");
    EXPECT_EQ(StateOf(1), DailyRewardState::CLAIMED);
    EXPECT_FALSE(IsActive("**/buttonClaim"));
    EXPECT_TRUE(IsActive("**/buttonClose"));

    Tick();
    // One frame of 1/60 s has passed since the claim, leaving a little under 24 hours, and the
    // fraction is cut off.
    EXPECT_EQ(Text("**/textTimeDue"), "Come back in 23:59:59");
    ASSERT_TRUE(Press("**/buttonCloseReward"));
    EXPECT_FALSE(IsActive("**/panelReward"));
    // With keepOpen off, closing the reward panel closes the whole window too.
    EXPECT_FALSE(WindowOpen());
}

// One stored claim and what the window should make of it; an offered day of 0 means that nothing
// is waiting.
struct StreakCase {
    const char* name;
    int lastDay;
    double hoursAgo;
    int offered;
    // Day by day: A waiting, U still to come, C claimed.
    const char* states;
};

class DailyRewardsStreakTest : public DailyRewardsFixture,
                               public ::testing::WithParamInterface<StreakCase> {};

TEST_P(DailyRewardsStreakTest, OffersTheDayThatTheHoursSinceTheLastClaimGive) {
    const StreakCase& c = GetParam();
    StoreClaim(c.lastDay, c.hoursAgo);
    Open();
    EXPECT_EQ(Rewards().availableReward, c.offered);
    std::string states;
    for (int day = 1; day <= 7; ++day) {
        // Indexes the letters by enum value, so the order of DailyRewardState matters here:
        // available, unavailable, claimed.
        states += "AUC"[static_cast<int>(StateOf(day))];
    }
    EXPECT_EQ(states, c.states);
    // keepOpen is off in the shipped window: it opens only for a waiting reward.
    EXPECT_EQ(WindowOpen(), c.offered > 0);
    EXPECT_EQ(IsActive("**/buttonClaim"), c.offered > 0);
}

// After day 7 the list starts over, so 25 hours later day 1 is offered and no day shows as
// claimed.
INSTANTIATE_TEST_SUITE_P(Days, DailyRewardsStreakTest,
                         ::testing::Values(StreakCase{"NextDay", 3, 30, 4, "CCCAUUU"},
                                           StreakCase{"TwoDaysLater", 3, 50, 1, "AUUUUUU"},
                                           StreakCase{"AfterTheLastDay", 7, 25, 1, "AUUUUUU"},
                                           StreakCase{"JustBeforeTheStreakBreaks", 6, 47.9, 7, "CCCCCCA"},
                                           StreakCase{"ClockSetBackADay", 3, -25, 4, "CCCAUUU"},
                                           StreakCase{"SameDay", 3, 10, 0, "CCCUUUU"},
                                           StreakCase{"ClockSetBackAnHour", 3, -1, 0, "CCCUUUU"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardsTest, CountdownShowsTheTimeLeftUntilTheNextClaim) {
    // Leaves 1 h 2 min 3.5 s. The half second absorbs the frames played by Open, so the text still
    // reads 01:02:03.
    StoreClaim(2, 24 - (1 + 2 / 60.0 + 3.5 / 3600));
    // No reward is waiting, so without keepOpen the window would stay closed.
    Open(R"("components": [{"type": "DailyRewards", "fields": {"keepOpen": true}}])");
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(Text("**/textTimeDue"), "Come back in 01:02:03");
    EXPECT_TRUE(IsActive("**/buttonClose"));
    EXPECT_FALSE(IsActive("**/buttonClaim"));

    // The reward clock runs on real time, also while the game is paused.
    engine_.GetTime().timeScale = 0;
    // 240 frames of 1/60 s are 4 s, which takes about 01:02:03.5 down to 01:01:59.5.
    Tick(4 * 60);
    EXPECT_EQ(Text("**/textTimeDue"), "Come back in 01:01:59");
}

TEST_F(DailyRewardsTest, TheCountdownRunningOutOffersTheNextDay) {
    // Leaves one second on the countdown, still more than the two frames that Open plays.
    StoreClaim(2, 24 - 1.0 / 3600);
    Open(R"("components": [{"type": "DailyRewards", "fields": {"keepOpen": true}}])");
    EXPECT_FALSE(IsActive("**/buttonClaim"));
    // 61 frames last about 1.017 s, enough to pass the remaining second even if the opening frames
    // did not count.
    Tick(61);
    EXPECT_EQ(Text("**/textTimeDue"), "You can claim your reward!");
    EXPECT_EQ(StateOf(3), DailyRewardState::UNCLAIMED_AVAILABLE);
    EXPECT_TRUE(IsActive("**/buttonClaim"));
}

// The cash paid and the text shown are separate columns because they come from different places:
// the day number sets the cash, the reward entry sets the text.
struct PayoutCase {
    int lastDay;
    int paid;
    const char* shown;
};

class DailyRewardsPayoutTest : public DailyRewardsFixture,
                               public ::testing::WithParamInterface<PayoutCase> {};

// A list of eight days whose fifth shows 9999: day 5 pays 500, day 8 nothing.
TEST_P(DailyRewardsPayoutTest, TheDayDecidesTheCashWhateverTheRewardShows) {
    const PayoutCase& c = GetParam();
    // Starting from 50 shows that the payout is added to the balance: day 5 ends at 550, while day
    // 8 leaves 50.
    prefs_->SetInt(PrefsKeys::TotalEarning, 50);
    StoreClaim(c.lastDay, 30);
    // The overlay changes Reward5, adds Reward8 and lists all eight. The longer list is what makes
    // day 8 follow a claim of day 7, where the shipped list goes back to day 1.
    Open(R"(
        "components": [{"type": "DailyRewards", "fields": {"rewards": ["@./rewards/Reward1", "@./rewards/Reward2",
            "@./rewards/Reward3", "@./rewards/Reward4", "@./rewards/Reward5", "@./rewards/Reward6",
            "@./rewards/Reward7", "@./rewards/Reward8"]}}],
        "children": [{"name": "rewards", "children": [
            {"name": "Reward5", "components": [{"type": "DailyReward", "fields": {"reward": 9999}}]},
            {"name": "Reward8", "components": [{"type": "DailyReward", "fields": {"unit": "Gems", "reward": 8}}]}]}])");
    ASSERT_EQ(Rewards().availableReward, c.lastDay + 1);
    ASSERT_TRUE(Press("**/buttonClaim"));
    EXPECT_EQ(Cash(), 50 + c.paid);
    EXPECT_EQ(Text("**/panelReward/box/textReward"), c.shown);
    EXPECT_EQ(prefs_->GetInt(PrefsKeys::LastReward), c.lastDay + 1);
}

INSTANTIATE_TEST_SUITE_P(Days, DailyRewardsPayoutTest,
                         ::testing::Values(PayoutCase{4, 500, "You got 9999 Cash!"},
                                           PayoutCase{7, 0, "You got 8 Gems!"}));

// One damaged preference among otherwise usable ones, with the warning text to look for and the
// day still offered.
struct BadValueCase {
    const char* name;
    // Empty: a claim 30 hours ago.
    const char* lastRewardTime;
    int lastReward;
    int debugTime;
    const char* warning;
    int offered;
};

class DailyRewardsBadValueTest : public DailyRewardsFixture,
                                 public ::testing::WithParamInterface<BadValueCase> {};

// A value that cannot be used is reported and left in the store, and only the claim replaces it. A
// bad time or day falls back to day 1. Bad test hours are merely ignored, so the claim of day 2
// made 30 hours ago still leads to day 3.
TEST_P(DailyRewardsBadValueTest, IsLoggedOnceAndKeptUntilTheNextClaim) {
    const BadValueCase& c = GetParam();
    // The valid time depends on the fixture's clock, so it is worked out here and not in the
    // table.
    const std::string claimedAt = *c.lastRewardTime != '\0' ? c.lastRewardTime : DeviceTimeIn(-30).Text();
    prefs_->SetString(PrefsKeys::LastRewardTime, claimedAt);
    prefs_->SetInt(PrefsKeys::LastReward, c.lastReward);
    prefs_->SetInt(PrefsKeys::DebugTime, c.debugTime);
    Open();
    // Further frames would push the count above one if the warning were repeated as the timer
    // runs.
    Tick(10);
    EXPECT_EQ(Rewards().availableReward, c.offered);
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(engine_.GetLog().Count(c.warning), 1);
    EXPECT_EQ(prefs_->GetString(PrefsKeys::LastRewardTime), claimedAt);
    EXPECT_EQ(prefs_->GetInt(PrefsKeys::DebugTime), c.debugTime);

    ASSERT_TRUE(Press("**/buttonClaim"));
    EXPECT_TRUE(RoundTripDateTime::Parse(prefs_->GetString(PrefsKeys::LastRewardTime)).has_value());
    EXPECT_EQ(prefs_->GetInt(PrefsKeys::LastReward), c.offered);
    // Hours that could not be applied are cleared by the claim, unlike usable ones, which stay
    // stored.
    EXPECT_EQ(prefs_->GetInt(PrefsKeys::DebugTime), 0);
}

// Two thousand million hours are roughly 228,000 years, far outside the years 1 to 9999, yet still
// fit in a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Stored, DailyRewardsBadValueTest,
    ::testing::Values(
        BadValueCase{"NotADate", "yesterday", 3, 0, "LastRewardTime \"yesterday\" is not a date and time", 1},
        BadValueCase{"NoOffset", "2026-12-21T17:10:00", 3, 0, "LastRewardTime \"2026-12-21T17:10:00\"", 1},
        BadValueCase{"DayBeyondTheList", "", 12, 0, "LastReward 12 is not a day", 1},
        BadValueCase{"NegativeDay", "", -4, 0, "LastReward -4 is not a day", 1},
        BadValueCase{"HoursPastTheCalendar", "", 2, 2'000'000'000, "DebugTime 2000000000 hours", 3},
        BadValueCase{"HoursBeforeTheCalendar", "", 2, -2'000'000'000, "DebugTime -2000000000 hours", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewardsTest, StoredTestHoursMoveTheClock) {
    prefs_->SetInt(PrefsKeys::DebugTime, 24);
    // One real hour plus 24 test hours makes 25, enough for day 2.
    StoreClaim(1, 1);
    Open();
    EXPECT_EQ(Rewards().availableReward, 2);
    const RoundTripDateTime now = Rewards().now;
    ASSERT_TRUE(Press("**/buttonClaim"));
    // Rewards().now holds the time without the test hours. The claim is stored with them added, so
    // that later comparisons, which add them as well, stay consistent.
    EXPECT_EQ(prefs_->GetString(PrefsKeys::LastRewardTime), (now + hours(24)).Text());
    EXPECT_EQ(prefs_->GetInt(PrefsKeys::DebugTime), 24);
}

TEST_F(DailyRewardsTest, ComingBackFromAPauseRetakesTheDeviceTime) {
    Open();
    ASSERT_TRUE(Press("**/buttonClaim"));
    Tick();
    MoveDeviceClock(25);
    engine_.SetAppPaused(true);
    // The device time is read again on resuming, so the 25-hour jump offers day 2 before another
    // frame runs. The frame after that brings the days and the button up to date.
    engine_.SetAppPaused(false);
    EXPECT_EQ(Rewards().availableReward, 2);
    Tick();
    EXPECT_EQ(StateOf(2), DailyRewardState::UNCLAIMED_AVAILABLE);
    EXPECT_TRUE(IsActive("**/buttonClaim"));
}

TEST_F(DailyRewardsTest, ASecondCopyRemovesItselfWithoutShowing) {
    Open();
    // This reference is used after the second load, which works because the first window outlives
    // the scene it came with.
    SceneObject& first = Object(kWindow);
    ASSERT_TRUE(Press("**/buttonClaim"));
    ASSERT_TRUE(Press("**/buttonCloseReward"));
    ASSERT_FALSE(WindowOpen());

    loader_->LoadSceneFromText("Rewards", SceneWith(), false);
    Tick();
    // In the frame the copy arrives it may still exist, but it has to be inactive, so that two
    // windows are not seen together. One frame later it is gone.
    for (SceneObject* window : engine_.GetScene().FindAllNamed(kWindow)) {
        EXPECT_EQ(window->ActiveInHierarchy(), window == &first);
    }
    Tick();
    const std::vector<SceneObject*> windows = engine_.GetScene().FindAllNamed(kWindow);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows.front(), &first);
    // The shared instance must still point to the first window, not to the removed copy.
    EXPECT_EQ(DailyRewards::instance.Get(), first.GetComponent<DailyRewards>());
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(Cash(), 100);
}

}  // namespace
}  // namespace furrow::test
