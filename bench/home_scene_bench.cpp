// The shipped home scene: loading it (parse, check, build and activation of the menus, the garage,
// the level lists and the farm backdrop), and 10,000 frames of its menu standing idle.
#include <benchmark/benchmark.h>

#include <sstream>

#include "scenario/play_harness.h"
#include "scenario/scenario_runner.h"

namespace furrow {
namespace {

// A later start, with the day's reward claimed so that the daily window stays closed.
constexpr const char* kIdleHomeMenu =
    "prefs int FirstBtn 1\n"
    "prefs int FirstPlay 1\n"
    "prefs text LastRewardTime \"2026-01-01T12:00:00.0000000+00:00\"\n"
    "start HomeScene\n"
    "frames 9999\n"
    "expect frame 10000\n"
    "expect active **/homePanel\n"
    "expect no-log \"[engine]\"\n";

void BM_HomeSceneLoad(benchmark::State& state) {
    PlayHarness harness;
    for (auto _ : state) {
        harness.Start("HomeScene");
    }
}
BENCHMARK(BM_HomeSceneLoad)->Unit(benchmark::kMillisecond);

void BM_HomeMenuTenThousandFrames(benchmark::State& state) {
    for (auto _ : state) {
        std::ostringstream report;
        ScenarioRunner runner(report);
        const ScenarioResult result = runner.RunText("bench.scenario", kIdleHomeMenu);
        if (result.exitCode != ScenarioResult::kAllHeld || result.frames != 10000) {
            state.SkipWithError(report.str().c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_HomeMenuTenThousandFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace furrow
