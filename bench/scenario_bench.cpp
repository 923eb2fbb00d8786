// A scenario script of 10,000 frames, start to finish: parsing, a new harness with its store on a
// scratch folder, the frames and the checks. What `furrow --headless --script` spends on a long script.
#include <benchmark/benchmark.h>

#include <sstream>

#include "scenario/scenario_runner.h"

namespace furrow {
namespace {

constexpr const char* kTenThousandFrames =
    "data-dir fresh\n"
    "prefs int TotalEarning 1000\n"
    "static LevelManager.levelNumber 3\n"
    "frames 5000\n"
    "timescale 0\n"
    "real-seconds 50\n"
    "timescale 1\n"
    "seconds 33.33\n"
    "expect frame 10000\n"
    "expect prefs int TotalEarning 1000\n"
    "expect static LevelManager.levelNumber 3\n";

// The start-up scene of the build (ads manager, consent screen, analytics start-up) for 10,000 frames.
constexpr const char* kStartUpScene =
    "start-index 0\n"
    "frames 9999\n"
    "expect frame 10000\n"
    "expect no-log \"[engine]\"\n";

void RunScenario(benchmark::State& state, const char* script) {
    for (auto _ : state) {
        std::ostringstream report;
        ScenarioRunner runner(report);
        const ScenarioResult result = runner.RunText("bench.scenario", script);
        if (result.exitCode != ScenarioResult::kAllHeld || result.frames != 10000) {
            state.SkipWithError(report.str().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
void BM_ScenarioTenThousandFrames(benchmark::State& state) {
    RunScenario(state, kTenThousandFrames);
}
BENCHMARK(BM_ScenarioTenThousandFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScenarioStartUpSceneTenThousandFrames(benchmark::State& state) {
    RunScenario(state, kStartUpScene);
}
BENCHMARK(BM_ScenarioStartUpSceneTenThousandFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace furrow
