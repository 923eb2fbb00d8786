/*
 * Checks the counters that say how many levels are open, one key for career and one for parking.
 * The tests plant a counter, complete a level or read through UnlockRule, and then look at the raw
 * key as well, because a read is clamped to 1 to 20 while the stored number may lie outside. Both
 * modes follow the same rule on separate keys.
 */
#include "progress/unlock_rule.h"

#include <gtest/gtest.h>

#include "progress/prefs_keys.h"
#include "support/prefs_fixture.h"

namespace furrow {
namespace {

class UnlockRuleTest : public test::PrefsFixture {};

struct UnlockCase {
    std::int32_t unlocked;
    std::int32_t completed;
    // Expected twice over: as the call's return value and as the number then stored.
    std::int32_t after;
};

// The counter is clamped first and compared then: -4 reads as 1, completing level 1 reaches it, so
// 2 is stored; 25 reads as 20, which has no next level, so 20 is stored.
const UnlockCase kCases[] = {
    {5, 3, 5},                   // replaying an older level unlocks nothing
    {5, 5, 6},                   // the highest open level opens the next
    {5, 7, 6},                   // a level above the counter still opens only one more
    {19, 19, 20}, {20, 20, 20},  // never past the last level
    {0, 1, 2},    {-4, 1, 2},    // a stored counter below 1 reads as level 1 open
    {25, 25, 20},                // one past the last level reads as the last, and is mended
};

TEST_F(UnlockRuleTest, RaisesTheCounterOnlyFromItsTopLevelAndNeverPastTwenty) {
    auto store = OpenStore();
    for (const UnlockCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << ", completed " << c.completed);
        store->SetInt(PrefsKeys::UnlockedLevel, c.unlocked);
        // Set apart from the career counter so that a write to the wrong key shows: in the row 20,
        // 20, 20 this holds 21 and must not be mended to 20.
        store->SetInt(PrefsKeys::UnlockedLevelParking, c.unlocked + 1);
        EXPECT_EQ(UnlockRule::CompleteCareerLevel(*store, c.completed), c.after);
        EXPECT_EQ(store->GetInt(PrefsKeys::UnlockedLevel), c.after);
        EXPECT_EQ(store->GetInt(PrefsKeys::UnlockedLevelParking), c.unlocked + 1) << "modes count apart";

        store->SetInt(PrefsKeys::UnlockedLevelParking, c.unlocked);
        EXPECT_EQ(UnlockRule::CompleteParkingLevel(*store, c.completed), c.after);
        EXPECT_EQ(store->GetInt(PrefsKeys::UnlockedLevelParking), c.after);
    }
}

TEST_F(UnlockRuleTest, ReadsClampToOneToTwentySoThatLevelOneIsAlwaysOpen) {
    auto store = OpenStore();
    EXPECT_EQ(UnlockRule::Unlocked(*store, PrefsKeys::UnlockedLevel), 1) << "absent";
    const struct {
        std::int32_t stored;
        std::int32_t read;
    } rows[] = {{INT32_MIN, 1}, {-1, 1}, {0, 1}, {1, 1}, {7, 7}, {20, 20}, {21, 20}, {INT32_MAX, 20}};
    for (const auto& row : rows) {
        store->SetInt(PrefsKeys::UnlockedLevelParking, row.stored);
        EXPECT_EQ(UnlockRule::Unlocked(*store, PrefsKeys::UnlockedLevelParking), row.read) << row.stored;
    }
    store->SetString(PrefsKeys::UnlockedLevel, "twenty");
    EXPECT_EQ(UnlockRule::Unlocked(*store, PrefsKeys::UnlockedLevel), 1) << "a text opens level 1";
    EXPECT_EQ(UnlockRule::CompleteCareerLevel(*store, 1), 2) << "and the next completion replaces it";
    EXPECT_EQ(store->GetInt(PrefsKeys::UnlockedLevel), 2);
}

TEST_F(UnlockRuleTest, AFreshStoreHasNoCounterUntilALevelIsCompleted) {
    auto store = OpenStore();
    EXPECT_EQ(UnlockRule::CompleteCareerLevel(*store, 1), 2) << "level 1 was open, so 2 opens";
    EXPECT_FALSE(store->HasKey(PrefsKeys::UnlockedLevelParking));
    // Unchanged counters are not rewritten.
    store->SetInt(PrefsKeys::UnlockedLevelParking, 20);
    // With the career key gone, a parking completion that touched it would bring it back and fail
    // the check below.
    store->DeleteKey(PrefsKeys::UnlockedLevel);
    EXPECT_EQ(UnlockRule::CompleteParkingLevel(*store, 20), 20);
    EXPECT_FALSE(store->HasKey(PrefsKeys::UnlockedLevel));
    // Closes the store first, so the next line reads what was saved.
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt(PrefsKeys::UnlockedLevelParking), 20);
}

}  // namespace
}  // namespace furrow
