#include "support/shipped_strings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/app/desktop_texts.h"
#include "desktop/app/start_failure_screen.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/text/string_table.h"
#include "progress/prefs_keys.h"
#include "scenario/play_harness.h"
#include "scenario/play_harness_error.h"
#include "setup/game_strings.h"
#include "support/temp_folder.h"

namespace furrow::test {
namespace {

StringTable ShippedEnglish() {
    SceneErrors problems;
    StringTable table = StringTable::Load(ShippedAssetsFolder() / "strings", "", problems);
    for (const SceneError& problem : problems) {
        ADD_FAILURE() << problem.ToString();
    }
    return table;
}

// Texts whose wording is fixed: players and the scenario scripts know them word for word, so a
// tidier spelling would be a change of the game.
TEST(ShippedStringsTest, TextsOfFixedWordingStayExactlyAsTheyStand) {
    struct Fixed {
        const char* key;
        const char* text;
    };
    const Fixed fixed[] = {
        {"parking.seconds", "Sec"},
        {"daily.day", "Day {0}"},
        {"daily.youGot", "You got {0} {1}!"},
        {"daily.claimReady", "You can claim your reward!"},
        {"daily.comeBackIn", "Come back in {0}"},
    };
    const StringTable table = ShippedEnglish();
    for (const Fixed& f : fixed) {
        const std::string* text = table.Find(f.key);
        ASSERT_NE(text, nullptr) << f.key;
        EXPECT_EQ(*text, f.text) << f.key;
    }
}

TEST(ShippedStringsTest, EveryKeyTheCodeAsksForIsShippedWithTheValuesItGives) {
    std::vector<TextKey> keys = GameTextKeys();
    keys.insert(keys.end(), std::begin(DesktopTexts::all), std::end(DesktopTexts::all));
    for (const SceneError& error : ShippedEnglish().Check(keys)) {
        ADD_FAILURE() << error.ToString();
    }
}

// The shipped scenes, prefabs and sounds in `assets`, with a strings folder of the test's own.
void LinkShippedAssets(const TempFolder& assets) {
    for (const char* folder : {"scenes", "prefabs", "sounds"}) {
        std::filesystem::create_directory_symlink(ShippedAssetsFolder() / folder, assets / folder);
    }
    std::filesystem::create_directory(assets / "strings");
}

// The shipped assets with one more language file beside English, and nothing of the code changed.
TEST(ShippedStringsTest, ASecondLanguageFileSwitchesTheTextsByTheLanguageSettingAlone) {
    TempFolder assets("furrow-language");
    LinkShippedAssets(assets);
    std::filesystem::create_symlink(ShippedAssetsFolder() / "strings/en.json", assets / "strings/en.json");
    const char* source = std::getenv("FURROW_SOURCE_DIR");
    std::filesystem::copy_file(
        std::filesystem::path(source != nullptr ? source : ".") / "tests/desktop/strings/xx.json",
        assets / "strings/xx.json");

    for (const std::string language : {"", "xx"}) {
        PlayHarnessOptions options;
        options.assetsFolder = assets.Path();
        options.language = language;
        PlayHarness harness(options);
        // A returning player, whom the home menu greets with the daily rewards.
        harness.Prefs().SetInt(PrefsKeys::FirstBtn, 1);
        harness.Prefs().SetInt(PrefsKeys::FirstPlay, 1);
        harness.Start("HomeScene");
        harness.Tick();
        const bool other = language == "xx";
        EXPECT_EQ(harness.Text("**/dailyRewardsGroup/Day1/imageRewardBackground/textDay"),
                  other ? "XX day 1" : "Day 1");
        EXPECT_EQ(harness.Text("**/textTimeDue"), other ? "XX claim now" : "You can claim your reward!");
        EXPECT_EQ(harness.Text("**/homePanel/PlayButton/label"), other ? "XX PLAY" : "PLAY");
        // A text the test file leaves out keeps its English wording.
        EXPECT_EQ(harness.Text("**/dailyRewardsGroup/Day1/imageRewardBackground/textReward"), "100 Cash");
        EXPECT_EQ(harness.GetLog().Contains("strings/xx.json: daily.youGot: no text in this language"),
                  other);
    }
}

TEST(ShippedStringsTest, ABrokenTextFileIsLoggedWithItsPlaceAndItsScenesAreRefusedWithoutACrash) {
    TempFolder assets("furrow-broken-strings");
    LinkShippedAssets(assets);
    std::ofstream(assets / "strings/en.json")
        << "{\n  \"home.play\": \"PLAY\",\n  \"home.quitTitle\" \"QUIT\"\n}\n";
    PlayHarnessOptions options;
    options.assetsFolder = assets.Path();
    PlayHarness harness(options);
    EXPECT_TRUE(harness.GetLog().Contains("[strings] strings/en.json: line 3, column 25: malformed JSON"));
    EXPECT_TRUE(harness.GetLog().Contains(
        "[strings] strings/en.json: daily.day: no such text; the game shows its key instead"));
    EXPECT_THROW(harness.Start("HomeScene"), PlayHarnessError);
    EXPECT_TRUE(harness.GetLog().Contains("no text \"home.play\" in strings/en.json"));
    // The window's failure screen names the broken file before the scene's missing keys; its own
    // words are missing too and show as their keys.
    const SceneErrors missing{{"homePanel.json", "children[0]", "no text \"home.title\" in strings/en.json"}};
    StartFailureScreen::Show(harness.GetEngine(), "HomeScene", missing);
    harness.Tick();
    const std::string shown = harness.Text("startFailure/background/message");
    EXPECT_TRUE(
        shown.starts_with("startFailure.cannotLoad\nstrings/en.json: line 3, column 25: malformed JSON"))
        << shown;
}

}  // namespace
}  // namespace furrow::test
