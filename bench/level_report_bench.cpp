// The level report: all 40 levels played headless by the autopilot through the controls, and the
// replay of each run played back and compared (what `furrow --level-report` does); then the replay
// of one level alone, and the writing and reading of its file.
#include <benchmark/benchmark.h>

#include "platform/engine.h"
#include "platform/scenes/scene_loader.h"
#include "play/content_digest.h"
#include "play/replay_file.h"
#include "play/run_recorder.h"
#include "scenario/level_report.h"
#include "scenario/replay_check.h"

namespace furrow {
namespace {

void BM_LevelReportAllLevels(benchmark::State& state) {
    for (auto _ : state) {
        const std::vector<LevelReportRow> rows = LevelReport::PlayAll();
        for (const LevelReportRow& row : rows) {
            if (const std::string shortcomings = row.Shortcomings(); !shortcomings.empty()) {
                state.SkipWithError((row.run.name + ": " + shortcomings).c_str());
                return;
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * LevelReport::kLevelsPerMode);
}
BENCHMARK(BM_LevelReportAllLevels)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

// Career level 3: the cutter through twelve patches of wheat, 44 s of game time.
ReplayFile HarvestRun() {
    PlayHarness harness;
    PlayLevel(harness, PlayMode::Career, 3);
    ReplayFile run = *harness.GetEngine().System<RunRecorder>().LastRun();
    run.contentDigest = ContentDigest::Of(harness.Loader().AssetsFolder(), run.scene).value_or(0);
    return run;
}

void BM_ReplayCheckHarvest(benchmark::State& state) {
    const ReplayFile run = HarvestRun();
    for (auto _ : state) {
        const ReplayVerdict verdict = ReplayCheck::Run(run);
        if (!verdict.reproduced) {
            state.SkipWithError(verdict.message.c_str());
            return;
        }
    }
}
BENCHMARK(BM_ReplayCheckHarvest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplayFileEncodeAndDecodeHarvest(benchmark::State& state) {
    const ReplayFile run = HarvestRun();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> file = run.Encode();
        bytes = file.size();
        benchmark::DoNotOptimize(ReplayFile::Decode(file).tape.frames);
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["frames"] = static_cast<double>(run.tape.frames);
}
BENCHMARK(BM_ReplayFileEncodeAndDecodeHarvest)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
