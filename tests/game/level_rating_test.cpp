// The clock text and the star rating that both play modes share.
#include <gtest/gtest.h>

#include <cmath>

#include "game/level_clock.h"
#include "game/star_tier.h"

namespace furrow {
namespace {

// Seconds are cut, not rounded, so 59.99 shows 59. 125.4 is two minutes and 5.4 seconds, shown as
// 2:05. Below a minute a space replaces the padding zero, and a time just under zero shows as
// zero.
TEST(LevelClockTest, SecondsBelowAMinuteAndMinutesWithTwoDigitSeconds) {
    const struct {
        float secondsLeft;
        const char* shown;
    } rows[] = {{125.4f, "2:05"}, {60.0f, "1:00"},    {59.99f, "0: 59"}, {7.9f, "0: 7"},
                {-0.01f, "0: 0"}, {3605.0f, "60:05"}, {0.0f, "0: 0"}};
    for (const auto& row : rows) {
        EXPECT_EQ(LevelClock::Text(row.secondsLeft), row.shown) << row.secondsLeft;
    }
    // The start text stays in whole seconds even above a minute.
    EXPECT_EQ(LevelClock::StartText(90.0f), " 90");
    EXPECT_EQ(LevelClock::StartText(45.7f), " 45");
}

// The upper bounds belong to the better tier: exactly 30 still earns three stars and exactly 50
// two. Infinity and NaN must land in the lowest tier.
TEST(StarTierTest, ShareOfTheLimitPicksStarsAndReward) {
    const struct {
        float percent;
        int stars;
        int reward;
    } rows[] = {{0, 3, 500},   {30, 3, 500},  {30.01f, 2, 300},   {50, 2, 300}, {50.01f, 1, 100},
                {100, 1, 100}, {250, 1, 100}, {INFINITY, 1, 100}, {NAN, 1, 100}};
    for (const auto& row : rows) {
        const StarTier tier = StarTier::ForShareUsed(row.percent);
        EXPECT_EQ(tier.stars, row.stars) << row.percent;
        EXPECT_EQ(tier.reward, row.reward) << row.percent;
    }
}

}  // namespace
}  // namespace furrow
