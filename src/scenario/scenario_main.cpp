// furrow-scenario [--data-dir FOLDER] [--log] SCRIPT: plays a scenario script headless and exits
// 0 when every line held, 1 when some did not, 2 when the script does not parse.
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "scenario/scenario_runner.h"

int main(int argc, char** argv) {
    furrow::PlayHarnessOptions options;
    std::optional<std::string> script;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            options.dataFolder = argv[++i];
        } else if (std::strcmp(argv[i], "--log") == 0) {
            options.echoLog = true;
        } else if (argv[i][0] != '-' && !script) {
            script = argv[i];
        } else {
            script.reset();
            break;
        }
    }
    if (!script) {
        std::cerr << "usage: furrow-scenario [--data-dir FOLDER] [--log] SCRIPT\n";
        return furrow::ScenarioResult::kDoesNotParse;
    }
    furrow::ScenarioRunner runner(std::cout, options);
    return runner.RunFile(*script).exitCode;
}
