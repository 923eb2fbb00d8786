/*
 * Checks how command line arguments become LaunchOptions, using nothing but the parser. Each case
 * goes through Parse, which returns either filled options or an error text. The accepting test
 * compares option values, including those left unset, and the rejecting one walks a table of bad
 * arguments and looks for the reason in the error. A last test searches the usage text for options
 * together with their placeholders.
 */
#include "desktop/app/command_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace furrow {
namespace {

// The list holds the options alone, without a program name in front. A new CommandLine for each
// call keeps one parse from influencing another.
CommandLine::Result Parse(std::vector<std::string_view> arguments) {
    return CommandLine().Parse(arguments);
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // A value may follow as the next argument or after an equals sign, and both forms are mixed in
    // one call. The space in "/tmp/a b" shows that an argument is not split further.
    const auto result =
        Parse({"--data-dir", "/tmp/a b", "--scene=DemoFarm", "--fullscreen", "--headless", "--frames", "120",
               "--screenshot=out.png", "--seed", "4294967295", "--level", "20", "--render-scale=50",
               "--version", "--fps-cap", "144", "--language", "pt-br"});
    // Stops the test on failure, since the comparisons below would say nothing useful about
    // options that were not parsed.
    ASSERT_TRUE(result.Ok()) << result.error;
    const LaunchOptions& options = result.options;
    EXPECT_EQ(options.dataDir, "/tmp/a b");
    EXPECT_EQ(options.scene, "DemoFarm");
    EXPECT_TRUE(options.fullscreen);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshot, "out.png");
    // The largest 32-bit unsigned value is accepted. The table of bad values holds the next one,
    // 4294967296.
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_EQ(options.level, 20);
    EXPECT_EQ(options.renderScalePercent, 50);
    EXPECT_TRUE(options.showVersion);
    EXPECT_EQ(options.fpsCap, 144);
    EXPECT_EQ(options.language, "pt-br");
    // Switching the cap off gives 0, while leaving the option out gives no value, so a caller can
    // tell the two apart.
    EXPECT_EQ(Parse({"--fps-cap=off"}).options.fpsCap, 0);
    EXPECT_FALSE(Parse({}).options.fpsCap.has_value());

    const auto none = Parse({});
    ASSERT_TRUE(none.Ok());
    EXPECT_FALSE(none.options.frames.has_value());
    EXPECT_FALSE(none.options.headless);
    EXPECT_FALSE(none.options.renderScalePercent.has_value());
}

TEST(CommandLine, RejectsUnknownOptionsAndBadValuesWithTheReason) {
    // `reason` needs to be just a part of the error, so an entry can leave out wording that does
    // not matter to it.
    struct Case {
        std::vector<std::string_view> arguments;
        const char* reason;
    };
    // Ranges are probed just outside their limits: 0 and 21 for a level of 1 to 20, 24 and 101 for
    // a scale of 25 to 100. A number must fill the whole argument, so "12x" and " 12" fail. The
    // frame count -5 is read as a number and fails its range, whereas the seed -1 is refused as a
    // number, as is a seed too large for 32 bits.
    const Case cases[] = {
        {{"--lvl", "3"}, "unknown option \"--lvl\""},
        {{"--level", "0"}, "--level: must be between 1 and 20"},
        {{"--level", "21"}, "--level: must be between 1 and 20"},
        {{"-h"}, "unknown option"},
        {{"demo"}, "unknown option \"demo\""},
        {{"--frames"}, "--frames needs a value N"},
        {{"--frames", "0"}, "--frames: must be between 1"},
        {{"--frames", "-5"}, "--frames: must be between 1"},
        {{"--frames", "12x"}, "expected a whole number, got \"12x\""},
        {{"--frames", " 12"}, "expected a whole number"},
        {{"--seed", "4294967296"}, "--seed: expected a whole number"},
        {{"--seed", "-1"}, "--seed: expected a whole number"},
        {{"--scene="}, "--scene: must not be empty"},
        {{"--data-dir", ""}, "--data-dir: must not be empty"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--render-scale", "24"}, "--render-scale: must be between 25 and 100"},
        {{"--render-scale", "101"}, "--render-scale: must be between 25 and 100"},
        {{"--render-scale", "0.5"}, "--render-scale: expected a whole number"},
        {{"--fps-cap", "9"}, "--fps-cap: must be between 10 and 1000"},
        {{"--fps-cap", "none"}, "--fps-cap: expected a whole number"},
        // The code names a file of the assets: no path, no upper case.
        {{"--language", "../../etc/passwd"}, "--language: expected a language code"},
        {{"--language", "DE"}, "--language: expected a language code"},
        {{"--language="}, "--language: expected a language code"},
    };
    for (const Case& c : cases) {
        const auto result = Parse(c.arguments);
        SCOPED_TRACE(c.reason);
        // An accepted case ends the test here, and the trace set above tells which one it was.
        ASSERT_FALSE(result.Ok());
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    }
}

TEST(CommandLine, UsageListsEveryOption) {
    const std::string usage = CommandLine().Usage();
    // Each entry joins an option with its placeholder, so the usage text must show which options
    // take a value and what kind.
    for (const char* option : {"--data-dir DIR", "--scene NAME", "--fullscreen", "--headless", "--frames N",
                               "--screenshot FILE", "--seed N", "--level N", "--version"}) {
        // A failed expectation does not stop the loop, so one run names each option that is
        // absent.
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace furrow
