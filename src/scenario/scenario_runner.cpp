/*
 * Turns script text into a written report and an exit code. RunFile reads the whole file, drops a
 * leading byte order mark and hands the text to RunText, which parses it against the command table
 * before it builds a harness. The steps then run in order on that one harness, so each meets the
 * state the earlier ones left. A failed step is reported and counted, and the run goes on.
 */
#include "scenario/scenario_runner.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "scenario/play_harness_error.h"
#include "scenario/scenario_context.h"
#include "scenario/script_parser.h"
#include "scenario/script_values.h"

namespace furrow {

namespace {

// Turns exceptions into failed outcomes, so a throwing step does not stop the ones after it.
// Harness errors keep their own text, while other standard exceptions are marked as thrown by the
// game.
StepOutcome RunStep(const ScriptStep& step, ScenarioContext& context) {
    try {
        return step.run(context);
    } catch (const PlayHarnessError& error) {
        return StepOutcome::Failed(error.what());
    } catch (const std::exception& error) {
        return StepOutcome::Failed(std::string("the game threw: ") + error.what());
    }
}

}  // namespace

ScenarioRunner::ScenarioRunner(std::ostream& report, PlayHarnessOptions options)
    : report_(report), options_(std::move(options)), commands_(CommandTable::Standard()) {}

ScenarioResult ScenarioRunner::RunFile(const std::filesystem::path& file) {
    // On some systems a stream opens on a folder and fails only when read, which would look like
    // an empty script, so folders are turned away first. This overload does not throw; a path that
    // does not exist falls through to the open below.
    if (std::error_code ignored; std::filesystem::is_directory(file, ignored)) {
        report_ << file.string() << ": is a folder, not a script\n";
        return {ScenarioResult::kDoesNotParse, 0, 0, 0};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report_ << file.string() << ": cannot read the script\n";
        return {ScenarioResult::kDoesNotParse, 0, 0, 0};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until RunText returns, so the view into it stays valid for the
    // whole run.
    return RunText(file.string(), WithoutByteOrderMark(text.str()), file.parent_path());
}

std::string_view ScenarioRunner::WithoutByteOrderMark(std::string_view text) {
    // Editors on some systems start UTF-8 files with one; it is no part of the first line.
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

ScenarioResult ScenarioRunner::RunText(std::string_view name, std::string_view text,
                                       const std::filesystem::path& folder) {
    const ParsedScript script = ScriptParser::Parse(text, commands_);
    ScenarioResult result;
    result.steps = static_cast<int>(script.steps.size());
    if (!script.Parsed()) {
        for (const ScriptProblem& problem : script.problems) {
            report_ << name << ':' << problem.line;
            // A column of zero or less is left out, which gives "name:line: message".
            if (problem.column > 0) {
                report_ << ':' << problem.column;
            }
            report_ << ": " << problem.message << '\n';
        }
        report_ << name << ": does not parse, nothing ran\n";
        result.exitCode = ScenarioResult::kDoesNotParse;
        return result;
    }

    PlayHarness harness(options_);
    ScenarioContext context{harness, folder};
    for (const ScriptStep& step : script.steps) {
        const StepOutcome outcome = RunStep(step, context);
        if (outcome.held) {
            continue;
        }
        ++result.failedSteps;
        report_ << name << ':' << step.line << ": " << step.source << ": ";
        // An empty message marks a plain comparison, reported by its two values.
        if (outcome.message.empty()) {
            report_ << "expected " << outcome.expected << ", actual " << outcome.actual << '\n';
        } else {
            report_ << outcome.message << '\n';
        }
    }
    result.frames = harness.FrameCount();
    // A script without steps counts as all held. With 5 steps and 2 failures the summary says "3
    // of 5" and the exit code is kFailed.
    result.exitCode = result.failedSteps == 0 ? ScenarioResult::kAllHeld : ScenarioResult::kFailed;
    report_ << name << ": " << (result.steps - result.failedSteps) << " of " << result.steps
            << " lines held, " << result.frames << " frames, " << NumberValue(harness.GameSeconds())
            << " s of game time\n";
    return result;
}

}  // namespace furrow
