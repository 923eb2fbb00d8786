// Script files as the --script option hands them over: a folder is refused, and a UTF-8 byte-order
// mark is no part of the first line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scenario/scenario_runner.h"
#include "support/temp_folder.h"

namespace furrow {
namespace {

TEST(ScriptFileTest, AFolderIsRefusedAsAScriptThatDoesNotParse) {
    const test::TempFolder folder("furrow-script");
    std::ostringstream report;
    ScenarioRunner runner(report, {});
    EXPECT_EQ(runner.RunFile(folder.Path()).exitCode, ScenarioResult::kDoesNotParse);
    EXPECT_NE(report.str().find(": is a folder, not a script"), std::string::npos) << report.str();
}

TEST(ScriptFileTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    const test::TempFolder folder("furrow-script");
    const std::filesystem::path script = folder.Path() / "bom.scenario";
    std::ofstream(script, std::ios::binary) << "\xEF\xBB\xBF"
                                            << "frames 2\nexpect frame 2\n";
    std::ostringstream report;
    ScenarioRunner runner(report, {});
    EXPECT_EQ(runner.RunFile(script).exitCode, ScenarioResult::kAllHeld) << report.str();
    EXPECT_NE(report.str().find("2 of 2 lines held"), std::string::npos) << report.str();
}

}  // namespace
}  // namespace furrow
