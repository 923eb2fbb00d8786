// The time from starting the game's process to its first frame on screen (the "[render] first
// frame on screen" line, logged once the frame is presented): the first start of a new player,
// which shows the consent question, and a start straight into the home menu, which shows the
// startup card while the menu is built. The game binary next to this benchmark runs under a private
// Xvfb on a new data folder each time; the driver's shader cache stays warm after the first run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/window/virtual_display.h"

extern char** environ;

namespace furrow {
namespace {

VirtualDisplay& Display() {
    static VirtualDisplay display(1280, 720);
    return display;
}

std::filesystem::path GameBinary() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "furrow";
}

// Seconds until the game logs its first frame, or a negative number when it never does.
double SecondsToFirstFrame(std::vector<std::string> arguments) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("furrow-first-frame-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    arguments.insert(arguments.begin(),
                     {GameBinary().string(), "--data-dir", data.string(), "--frames", "1"});
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    double seconds = -1;
    if (spawned == 0) {
        FILE* log = fdopen(pipeEnds[0], "r");
        char line[1024];
        while (std::fgets(line, sizeof line, log) != nullptr) {
            if (seconds < 0 &&
                std::string(line).find("[render] first frame on screen") != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        std::fclose(log);
        int status = 0;
        waitpid(child, &status, 0);
    } else {
        close(pipeEnds[0]);
    }
    std::filesystem::remove_all(data);
    return seconds;
}

void FirstFrame(benchmark::State& state, std::vector<std::string> arguments) {
    if (!Display().Ready()) {
        state.SkipWithError(Display().Error().c_str());
        return;
    }
    for (auto _ : state) {
        const double seconds = SecondsToFirstFrame(arguments);
        if (seconds < 0) {
            state.SkipWithError("the game showed no frame");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_ProcessStartToFirstFrame_FirstStart(benchmark::State& state) {
    FirstFrame(state, {});
}
BENCHMARK(BM_ProcessStartToFirstFrame_FirstStart)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_ProcessStartToFirstFrame_Home(benchmark::State& state) {
    FirstFrame(state, {"--scene", "HomeScene"});
}
BENCHMARK(BM_ProcessStartToFirstFrame_Home)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace furrow
