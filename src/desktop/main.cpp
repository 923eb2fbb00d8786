// Furrow's entry point: the command line, then the game in a window (or headless).
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include "desktop/app/command_line.h"
#include "desktop/app/game_app.h"
#include "scenario/level_report.h"
#include "scenario/replay_check.h"
#include "scenario/scenario_runner.h"

// Choices are tried in a fixed order and the first match ends the run: help, version, script,
// level report, headless replay, then the game. Given several, the earlier one wins. Exit code 2
// marks a command line that cannot be used, 1 a run that failed and 0 success, while a script
// hands back the runner's own code.
int main(int argc, char** argv) {
    const furrow::CommandLine commandLine;
    const furrow::CommandLine::Result parsed = commandLine.Parse(argc, argv);
    if (!parsed.Ok()) {
        std::fprintf(stderr, "furrow: %s\n%s", parsed.error.c_str(), commandLine.Usage().c_str());
        return 2;
    }
    if (parsed.options.showHelp) {
        std::printf("%s", commandLine.Usage().c_str());
        return 0;
    }
    if (parsed.options.showVersion) {
        // A string_view need not end in a null character, so its length is passed as the precision
        // of %.*s, which takes an int.
        std::printf("furrow %.*s\n", static_cast<int>(furrow::CommandLine::Version().size()),
                    furrow::CommandLine::Version().data());
        return 0;
    }
    if (!parsed.options.script.empty()) {
        // Scripts always play headless, on a scratch data folder unless --data-dir names one.
        furrow::PlayHarnessOptions harness;
        if (!parsed.options.dataDir.empty()) {
            // A folder of the player's: the levels played go to its replay shelf, as in the game.
            harness.dataFolder = parsed.options.dataDir;
            harness.keepReplays = true;
        }
        furrow::ScenarioRunner runner(std::cout, harness);
        return runner.RunFile(parsed.options.script).exitCode;
    }
    if (parsed.options.levelReport) {
        const std::vector<furrow::LevelReportRow> rows = furrow::LevelReport::PlayAll();
        std::printf("%s", furrow::LevelReport::Table(rows).c_str());
        // One level with shortcomings is enough to turn the code to 1, but the loop goes on so
        // that every such level is named on stderr. The table itself has already gone to stdout.
        int code = 0;
        for (const furrow::LevelReportRow& row : rows) {
            if (const std::string shortcomings = row.Shortcomings(); !shortcomings.empty()) {
                std::fprintf(stderr, "%s: %s\n", row.run.name.c_str(), shortcomings.c_str());
                code = 1;
            }
        }
        return code;
    }
    // Without --headless, a replay passes this branch and reaches GameApp with the other options.
    if (parsed.options.headless && !parsed.options.replay.empty()) {
        // Checked on a scratch data folder: a replay never pays into the player's progress.
        const furrow::ReplayVerdict verdict = furrow::ReplayCheck::RunFile(parsed.options.replay);
        std::fprintf(verdict.reproduced ? stdout : stderr, "furrow: %s\n", verdict.message.c_str());
        return verdict.reproduced ? 0 : 1;
    }
    // The modes above have already returned, so they do not depend on this check.
    if (!furrow::GameApp::FindsAssets()) {
        std::fprintf(stderr,
                     "furrow: cannot find the game's assets: neither ../share/furrow beside the program's "
                     "folder nor assets/ in a checkout holds scenes/build.json\n");
        return 1;
    }
    if (!furrow::GameApp::KnowsScene(parsed.options.scene)) {
        std::fprintf(stderr, "furrow: --scene: no scene named \"%s\" (scenes: %s)\n%s",
                     parsed.options.scene.c_str(), "DemoFarm", commandLine.Usage().c_str());
        return 2;
    }
    if (parsed.options.headless && !parsed.options.screenshot.empty()) {
        std::fprintf(stderr, "furrow: --screenshot needs a window and cannot be combined with --headless\n%s",
                     commandLine.Usage().c_str());
        return 2;
    }
    int code = 0;
    try {
        // The app lives inside the try block, so it is destroyed before SDL_Quit below, whether
        // Run returns or throws.
        furrow::GameApp app(parsed.options);
        code = app.Run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "furrow: %s\n", error.what());
        code = 1;
    }
    // Reached after a failed start too, since the exception has been turned into code 1.
    SDL_Quit();
    return code;
}
