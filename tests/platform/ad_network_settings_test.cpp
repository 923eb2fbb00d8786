/*
 * Checks how the ad network's settings come together from a JSON file in the data folder and from
 * command-line arguments. The arguments win over the file and the file wins over the built-in
 * defaults. A value that cannot be used adds one problem line naming its place, and the setting it
 * was meant for stays as it was.
 */
#include "platform/services/ad_network_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace furrow::test {
namespace {

TEST(AdNetworkSettingsTest, FileThenCommandLine) {
    TempFolder folder("furrow-ad-settings");
    std::ofstream(folder / AdNetworkSettings::kFileName)
        << R"({"seed": 9, "closeButtonDelay": 3, "formats": {"rewarded": {"fillRate": 0.25, "latency": 4}}})";
    std::vector<std::string> problems;
    const AdNetworkSettings settings = AdNetworkSettings::Load(
        folder.Path(), {"--data-dir=/x", "--ads-fill=rewarded:0.5", "--ads-latency=2", "--ads=off"},
        problems);

    EXPECT_TRUE(problems.empty());
    EXPECT_FALSE(settings.enabled);
    EXPECT_EQ(settings.seed, 9u);
    EXPECT_EQ(settings.closeButtonDelay, 3);
    // The file asks for a rewarded fill rate of 0.25 and a latency of 4, but the arguments are
    // applied later: rewarded:0.5 replaces the one, and the latency given without a format name
    // sets 2 for rewarded and banner alike.
    EXPECT_EQ(settings.For(AdFormat::Rewarded).fillRate, 0.5);
    EXPECT_EQ(settings.For(AdFormat::Rewarded).latency, 2);
    EXPECT_EQ(settings.For(AdFormat::Banner).latency, 2);
    // The fill argument named only rewarded, so banner must still match a freshly built object;
    // comparing with that instead of a number keeps the test valid when the default changes.
    EXPECT_EQ(settings.For(AdFormat::Banner).fillRate, AdNetworkSettings{}.For(AdFormat::Banner).fillRate);
}

TEST(AdNetworkSettingsTest, BadValuesAreReportedWithTheirPlaceAndKeepTheDefaults) {
    struct Case {
        std::string json;
        std::string problem;
    };
    const Case cases[] = {
        {R"({"formats": {"banner": {"fillRate": 2}}})",
         "ad-network.json: formats.banner.fillRate: expected a number in 0..1"},
        {R"({"formats": {"video": {}}})", "ad-network.json: formats.video: unknown format"},
        {R"({"enabled": "yes"})", "ad-network.json: enabled: expected true or false"},
        {R"({"seed": -1})", "ad-network.json: seed: expected a whole number"},
        {R"({"closeButtonDelay": 1e9})", "ad-network.json: closeButtonDelay: expected seconds in 0..600"},
        {R"({"fillRate": 1})", "ad-network.json: fillRate: unknown setting"},
        {R"({"seed": 1,)", "ad-network.json: [json.exception.parse_error"},
        {R"([])", "ad-network.json: expected an object"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.json);
        AdNetworkSettings settings;
        const std::vector<std::string> problems = settings.ApplyJson(bad.json, "ad-network.json");
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check. The parse error needs it, as the JSON library's own wording follows the expected
        // text.
        EXPECT_EQ(problems[0].rfind(bad.problem, 0), 0u) << problems[0];
        EXPECT_EQ(settings.For(AdFormat::Banner).fillRate,
                  AdNetworkSettings{}.For(AdFormat::Banner).fillRate);
        EXPECT_TRUE(settings.enabled);
    }

    AdNetworkSettings settings;
    const std::vector<std::string> problems = settings.ApplyArguments(
        {"--ads-fill=video:1", "--ads-seed=x", "--ads-latency=-1", "--ads=maybe", "--fullscreen"});
    // The fifth argument, --fullscreen, draws no problem: what is not an ad setting is passed
    // over, as --data-dir was in the test above.
    EXPECT_EQ(problems,
              (std::vector<std::string>{
                  "command line: cannot use --ads-fill=video:1", "command line: cannot use --ads-seed=x",
                  "command line: cannot use --ads-latency=-1", "command line: cannot use --ads=maybe"}));
}

}  // namespace
}  // namespace furrow::test
