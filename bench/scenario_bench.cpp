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

void BM_ScenarioTenThousandFrames(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream report;
        ScenarioRunner runner(report);
        const ScenarioResult result = runner.RunText("bench.scenario", kTenThousandFrames);
        if (result.exitCode != ScenarioResult::kAllHeld || result.frames != 10000) {
            state.SkipWithError(report.str().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ScenarioTenThousandFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace furrow
