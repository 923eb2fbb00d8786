// The script language: what parses, what a bad line reports, and how a run reports and exits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "scenario/command_table.h"
#include "scenario/scenario_runner.h"
#include "scenario/script_parser.h"

namespace furrow {
namespace {

// Checks scripts on their way from text to exit code. The parser tests hand text and the standard
// command table to ScriptParser::Parse and read back either problems or steps; the runner tests
// give ScenarioRunner a whole script and read the exit code and the report it writes to a stream.
// Each runner case gets its own stream and runner, and expected texts are matched as substrings,
// so a case may quote just the part that matters. The shipped error scripts are found under
// FURROW_SOURCE_DIR, or under the working directory when that variable is not set.
std::filesystem::path SourceDir() {
    const char* dir = std::getenv("FURROW_SOURCE_DIR");
    // getenv gives null for an unset variable, and a path must not be built from null, hence the
    // test before the conversion.
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::current_path();
}

TEST(ScriptParserTest, EveryBadLineIsReportedWithItsColumnAndUsage) {
    struct Case {
        const char* line;
        // Counted from 1: seven characters stand before "ten" in "frames ten", so its column is 8.
        // A missing argument is reported one past the end: "expect prefs int TotalEarning" has 29
        // characters and expects 30. The clock and fill-rate rows expect 0, which points at no
        // character.
        int column;
        // Part of the message is enough, so long lists of suggestions can be cut short here.
        const char* message;
    };
    const Case cases[] = {
        {"frames ten", 8, "N must be a whole number, got \"ten\" (usage: frames N)"},
        {"pres **/PauseButton", 1, "unknown command \"pres\" (did you mean \"press\"?)"},
        {"expect colour **/x", 1, "unknown command \"expect colour\" (did you mean \"expect"},
        {"seconds -2", 9, "S must not be negative"},
        {"expect slider **/fuelBar 0.5 +-wide", 30, "the tolerance must be a number, got \"wide\""},
        {"prefs text Controls \"Steering", 21, "the quote opened here is not closed"},
        {"expect prefs int TotalEarning", 30, "missing VALUE (usage: expect prefs int KEY VALUE)"},
        {"toggle **/musicToggle maybe", 23, "STATE must be on|off, got \"maybe\""},
        {"input throttle=1 speed=2", 18, "unknown setting \"speed\"; known: throttle|brake|steer"},
        {"input throttle=full", 7, "throttle must be a number, got \"full\""},
        {"clock \"next tuesday\"", 0, "DATE-TIME must read like \"2026-03-01T10:00:00+01:00\""},
        // Past what the device clock holds in 64-bit nanoseconds.
        {"clock \"2263-01-01T00:00:00+00:00\"", 0, "in the years 1678 to 2261"},
        {"clock \"9999-12-31T23:59:59-14:00\"", 0, "in the years 1678 to 2261"},
        {"ads fill interstitial 2", 0, "RATE is a fraction of requests that fill, 0 to 1"},
        {"ads fill popup 0.5", 10, "FORMAT must be banner|interstitial|rewarded|app_open"},
        {"press **/PlayButton now", 21, "unexpected \"now\""},
        {"visit Wheat speed 6 steer", 21, "unexpected \"steer\""},
        {"press Canvas//PlayButton", 7, "PATH has an empty name"},
        {"expect text **/cashText \"10\"\"0\"", 29, "a quoted text must be followed by a space"},
    };
    // One table serves all rows, since parsing is only given it to look commands up.
    const CommandTable commands = CommandTable::Standard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ParsedScript script = ScriptParser::Parse(std::string("frames 1\n") + c.line + "\n", commands);
        // One mistake must give one problem, not a string of follow-on errors. ASSERT also guards
        // the problems[0] reads below, and ends the whole test, leaving later rows unrun.
        ASSERT_EQ(script.problems.size(), 1u);
        EXPECT_EQ(script.problems[0].line, 2);
        EXPECT_EQ(script.problems[0].column, c.column);
        EXPECT_NE(script.problems[0].message.find(c.message), std::string::npos)
            << script.problems[0].message;
    }
}

TEST(ScriptParserTest, SkipsCommentsAndKeepsLinesAsWritten) {
    const ParsedScript script = ScriptParser::Parse(
        "# set-up\n\n  frames 3   # three frames\nexpect log \"a # \\\"quoted\\\" b\"\nexpect event "
        "stage=\"level 3\"\n",
        CommandTable::Standard());
    // The streamed part is evaluated only on failure, so problems[0] is not touched when the list
    // is empty.
    ASSERT_TRUE(script.Parsed()) << script.problems[0].message;
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].line, 3);
    // The indentation, the trailing comment and the spaces before it are all dropped from the kept
    // source.
    EXPECT_EQ(script.steps[0].source, "frames 3");
    EXPECT_EQ(script.steps[1].line, 4);
    // Inside quotes a # starts no comment, and the backslashes stay in the source instead of being
    // resolved.
    EXPECT_EQ(script.steps[1].source, "expect log \"a # \\\"quoted\\\" b\"");
    EXPECT_EQ(script.steps[2].source, "expect event stage=\"level 3\"");
}

TEST(ScenarioRunnerTest, ExitCodeAndReportSayWhatHeld) {
    struct Case {
        const char* script;
        int exitCode;
        // May span several report lines, which then have to follow each other exactly.
        const char* report;
    };
    const Case cases[] = {
        {"frames 2\nexpect frame 2\n", ScenarioResult::kAllHeld, "run.scenario: 2 of 2 lines held, 2 frames"},
        {"frames 1\nexpect frame 3\nexpect prefs int TotalEarning 5\nexpect frame 1\n",
         ScenarioResult::kFailed,
         "run.scenario:2: expect frame 3: expected 3, actual 1\n"
         "run.scenario:3: expect prefs int TotalEarning 5: expected 5, actual absent\n"
         "run.scenario: 2 of 4 lines held"},
        {"prefs text Controls \"Gyro\"\nexpect prefs int Controls 1\n", ScenarioResult::kFailed,
         "run.scenario:2: expect prefs int Controls 1: expected 1, actual \"Gyro\""},
        {"press **/PauseButton\n", ScenarioResult::kFailed,
         "run.scenario:1: press **/PauseButton: not pressed: no object at **/PauseButton"},
        {"static LevelManager.levelNumbr 3\n", ScenarioResult::kFailed,
         "no cross-scene static LevelManager.levelNumbr; closest: LevelManager.levelNumber"},
        {"static LevelManager.levelNumber 4\nexpect static LevelManager.levelNumber 4\n",
         ScenarioResult::kAllHeld, "2 of 2"},
        {"timescale 0\nseconds 1\n", ScenarioResult::kFailed,
         "game time stood still: 0 of 1 s passed in 100 s of real time"},
        {"until **/levelCompletePanel active within 0.5\n", ScenarioResult::kFailed,
         "run.scenario:1: until **/levelCompletePanel active within 0.5: no object at **/levelCompletePanel"},
        {"start NoSuchScene\nexpect scene \"\"\n", ScenarioResult::kFailed,
         "run.scenario:1: start NoSuchScene: scene NoSuchScene did not load\n"
         "    scenes/build.json: scenes: scene \"NoSuchScene\" is not in the build\n"
         "run.scenario: 1 of 2 lines held"},
        {"ad finish\n", ScenarioResult::kFailed, "run.scenario:1: ad finish: no full-screen ad is showing"},
        {"frames 100\nframes x\n", ScenarioResult::kDoesNotParse,
         "run.scenario:2:8: N must be a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A fresh stream for each row keeps text reported for an earlier script from satisfying
        // the search. It is declared before the runner that writes to it, so it outlives the
        // runner.
        std::ostringstream report;
        ScenarioRunner runner(report);
        // The name is only a label for the text passed beside it; it comes back as the prefix of
        // the report lines.
        const ScenarioResult result = runner.RunText("run.scenario", c.script);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_NE(report.str().find(c.report), std::string::npos) << report.str();
        // The script that does not parse opens with a good "frames 100". A count of 0 shows that
        // the whole text is parsed before its first step runs.
        if (c.exitCode == ScenarioResult::kDoesNotParse) {
            EXPECT_EQ(result.frames, 0) << "a script that does not parse runs nothing";
        }
    }
}

// Parse problems are printed as file:line:column, while lines that fail during the run carry
// file:line alone, because by then the script has parsed.
TEST(ScenarioRunnerTest, ShippedErrorScriptsPointAtTheirLines) {
    struct Case {
        const char* file;
        int exitCode;
        // Each entry is searched for separately, so their order in the report is not checked. The
        // wrong_value_type script needs three entries, since parsing goes on after a bad line.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"unknown_command.scenario",
         ScenarioResult::kDoesNotParse,
         {"unknown_command.scenario:3:1: unknown command \"pres\" (did you mean \"press\"?)"}},
        {"wrong_value_type.scenario",
         ScenarioResult::kDoesNotParse,
         {"wrong_value_type.scenario:2:8: N must be a whole number, got \"ten\"",
          "wrong_value_type.scenario:3:24: VALUE must be a whole number, got \"lots\"",
          "wrong_value_type.scenario:4:26: VALUE must be a number, got \"full\""}},
        {"missing_path.scenario",
         ScenarioResult::kFailed,
         {"missing_path.scenario:3: press **/settingsPanel/musicToogle: not pressed: no object at "
          "**/settingsPanel/musicToogle; closest: Canvas/settingsPanel/musicToggle",
          "missing_path.scenario:4: expect active Canvas/settingPanel: no object at Canvas/settingPanel; "
          "closest: "
          "Canvas/settingsPanel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ostringstream report;
        ScenarioRunner runner(report);
        // The expected lines begin with the bare file name; being substrings, they match whether
        // or not a folder is printed in front.
        const ScenarioResult result = runner.RunFile(SourceDir() / "tests/scenarios/errors" / c.file);
        EXPECT_EQ(result.exitCode, c.exitCode);
        for (const std::string& line : c.lines) {
            EXPECT_NE(report.str().find(line), std::string::npos) << report.str();
        }
    }
}

}  // namespace
}  // namespace furrow
