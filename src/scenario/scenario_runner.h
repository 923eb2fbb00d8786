#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "scenario/command_table.h"
#include "scenario/play_harness.h"
#include "scenario/scenario_result.h"

namespace furrow {

// Runs scenario scripts (docs/scenarios.md) on a new PlayHarness each and writes what went wrong
// to `report`: the problems of a script that does not parse ("file:line:column: ..."; nothing runs),
// else each line that did not hold ("file:line: line: expected ..., actual ..."), then a summary.
// Every line runs even after a failure, so one run shows all that differs.
class ScenarioRunner {
public:
    ScenarioRunner(std::ostream& report, PlayHarnessOptions options = {});

    ScenarioResult RunFile(const std::filesystem::path& file);
    // `name` stands for the file in reports; files the script names are found in `folder`.
    ScenarioResult RunText(std::string_view name, std::string_view text,
                           const std::filesystem::path& folder = {});

private:
    static std::string_view WithoutByteOrderMark(std::string_view text);

    std::ostream& report_;
    PlayHarnessOptions options_;
    CommandTable commands_;
};

}  // namespace furrow
