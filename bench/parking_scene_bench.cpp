// The shipped parking scene: loading it (all twenty level layouts are built, one is switched on),
// and playing its hardest level, 20, from the objective to the completion panel: the tractor is
// driven round the bales and barriers into the bay between the parked tractors and held there.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "scenario/play_harness.h"
#include "scenario/scenario_runner.h"

namespace furrow {
namespace {

std::string LastLevelPlay() {
    std::string script =
        "static LevelParkingManager.levelNumber 20\n"
        "start ParkingMode\n"
        "frames 1\n"
        "press **/objectivePanel/box/StartGamePlayOK\n";
    for (int waypoint = 1; waypoint <= 7; ++waypoint) {
        script += "drive-to Levels/Level20/route/waypoint" + std::to_string(waypoint) + " speed 6\n";
    }
    script +=
        "real-seconds 3.1\n"
        "expect prefs int ParkingCash 1000\n"
        "until **/levelCompletePanel active within 5\n"
        "expect text **/lifeTxt \"0\"\n"
        "expect no-log \"[engine]\"\n";
    return script;
}

void BM_ParkingSceneLoad(benchmark::State& state) {
    PlayHarness harness;
    for (auto _ : state) {
        harness.Start("ParkingMode");
    }
}
BENCHMARK(BM_ParkingSceneLoad)->Unit(benchmark::kMillisecond);

void BM_ParkingLastLevelPlayedThrough(benchmark::State& state) {
    const std::string script = LastLevelPlay();
    std::int64_t frames = 0;
    for (auto _ : state) {
        std::ostringstream report;
        ScenarioRunner runner(report);
        const ScenarioResult result = runner.RunText("bench.scenario", script);
        if (result.exitCode != ScenarioResult::kAllHeld) {
            state.SkipWithError(report.str().c_str());
            return;
        }
        frames += result.frames;
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_ParkingLastLevelPlayedThrough)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace furrow
