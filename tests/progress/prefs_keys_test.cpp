/*
 * Pins the names and absent values of the saved-progress keys. One test walks a table of fixed
 * keys on a newly created store, reading each by the type its row holds, and then probes the
 * numbered keys. The other compares composed keys with literal texts and needs no store. The store
 * finds a value by its key's text, so a changed spelling would cut players off from what they
 * saved.
 */
#include "progress/prefs_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "support/prefs_fixture.h"

namespace furrow {
namespace {

class PrefsKeysTest : public test::PrefsFixture {};

// The type held in the last field picks the getter: a row ending in 0 is read with GetInt, a row
// ending in \"\" with GetString.
struct KeyRow {
    std::string_view key;
    // How the key is spelled in the saved progress; catches a constant that drifted.
    std::string_view spelled;
    // An int key's value when absent, or a text key's.
    std::variant<std::int32_t, std::string_view> absent;
};

// The saved-progress table: every key with its type and the value a fresh install reads.
const KeyRow kKeys[] = {
    {PrefsKeys::TotalEarning, "TotalEarning", 0},
    {PrefsKeys::Earning, "Earning", 0},
    {PrefsKeys::ParkingCash, "ParkingCash", 0},
    {PrefsKeys::UnlockedLevel, "UnlockedLevel", 0},
    {PrefsKeys::UnlockedLevelParking, "UnlockedLevelParking", 0},
    {PrefsKeys::SelectedTractor, "SelectedTractor", 0},
    {PrefsKeys::Tutorial, "Tutorial", 0},
    {PrefsKeys::FirstPlay, "FirstPlay", 0},
    {PrefsKeys::FirstBtn, "FirstBtn", 0},
    {PrefsKeys::Controls, "Controls", ""},
    {PrefsKeys::music, "music", 0},
    {PrefsKeys::sound, "sound", 0},
    {PrefsKeys::SoundSetting, "SoundSetting", 1},
    {PrefsKeys::Mode, "Mode", 0},
    {PrefsKeys::GameOver, "GameOver", ""},
    {PrefsKeys::Time, "Time", 0},
    {PrefsKeys::FirstTime, "FirstTime", ""},
    {PrefsKeys::Consent, "Consent", ""},
    {PrefsKeys::RemoveAds, "RemoveAds", ""},
    {PrefsKeys::LastReward, "LastReward", 0},
    {PrefsKeys::LastRewardTime, "LastRewardTime", ""},
    {PrefsKeys::DebugTime, "DebugTime", 0},
    {PrefsKeys::StarText, "Star", ""},
};

TEST_F(PrefsKeysTest, EveryKeyReadsItsAbsentValueOnAFreshStore) {
    auto store = OpenStore();
    // Absent values can be judged only on a store that was just created; one that was found or
    // restored could already hold keys.
    ASSERT_EQ(store->OpenReport().outcome, PrefsOpenReport::Outcome::Created);
    for (const KeyRow& row : kKeys) {
        SCOPED_TRACE(std::string(row.spelled));
        EXPECT_EQ(row.key, row.spelled);
        // Without this, a stored 0 or empty text would pass for an absent key.
        EXPECT_FALSE(store->HasKey(row.key));
        if (const auto* number = std::get_if<std::int32_t>(&row.absent)) {
            // SoundSetting is the one key in the table whose absent value is not 0 or empty, so
            // its reader must pass the default itself; GetInt with the key alone would give 0
            // where the table wants 1.
            const std::int32_t read = row.key == PrefsKeys::SoundSetting
                                          ? store->GetInt(row.key, PrefsKeys::SoundSettingAbsent)
                                          : store->GetInt(row.key);
            EXPECT_EQ(read, *number);
        } else {
            EXPECT_EQ(store->GetString(row.key), std::get<std::string_view>(row.absent));
        }
    }
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(store->GetInt(PrefsKeys::Star(n)), 0) << "no stars shown";
        EXPECT_EQ(store->GetInt(PrefsKeys::Starx(n)), 0);
    }
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(store->GetInt(PrefsKeys::farmTractor(i)), 0) << "locked";
    }
    EXPECT_EQ(store->GetInt(PrefsKeys::HOUSE(0)), 0);
    // Comes after all the reads above, so it also shows that asking for an absent key logs
    // nothing.
    EXPECT_TRUE(log_.Captured().empty()) << "a fresh store warns about nothing";
}

TEST(ComposedKeys, ArePrefixThenPlainDecimal) {
    // The made key is an owned string because it is composed at run time; the expected one can be
    // a view, as it points at a literal.
    const struct {
        std::string made;
        std::string_view expected;
    } cases[] = {
        {PrefsKeys::farmTractor(0), "farmTractor0"},
        {PrefsKeys::farmTractor(5), "farmTractor5"},
        {PrefsKeys::Star(12), "Star12"},
        {PrefsKeys::Star(7), "Star7"},
        {PrefsKeys::Starx(7), "Starx7"},
        {PrefsKeys::Starx(20), "Starx20"},
        {PrefsKeys::HOUSE(0), "HOUSE0"},
        {PrefsKeys::HOUSE(10), "HOUSE10"},
        // Next after the last level leaves the number at 21; its key is still well formed.
        {PrefsKeys::Star(21), "Star21"},
        {PrefsKeys::HOUSE(-1), "HOUSE-1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.made, c.expected);
    }
}

}  // namespace
}  // namespace furrow
