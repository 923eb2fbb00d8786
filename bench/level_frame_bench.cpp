// Shipped levels on screen, frame by frame: career level 3 (the wheat harvest) and parking level 17
// are started, their objective confirmed, and the tractor driven with the throttle held while
// every frame goes through the renderer at 1280 x 720 and 100 % render scale and waits for the
// driver to finish it. Reports the median and the 99th percentile of the frame time (engine step,
// both draw passes and the finished picture) and the CPU time per frame of every thread. Runs under
// a private Xvfb (Mesa's software renderer); pin with `taskset -c 0,1` and LP_NUM_THREADS=2 for
// the two-core figure.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "desktop/render/frame_renderer.h"
#include "desktop/window/game_window.h"
#include "desktop/window/virtual_display.h"
#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "scenario/play_harness.h"

namespace furrow {
namespace {

// Frames played per repetition: ten seconds of game time.
constexpr int kFrames = 600;

VirtualDisplay& Display() {
    static VirtualDisplay display(1280, 720);
    return display;
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void PlayLevelFrames(benchmark::State& state, const char* scene, int level) {
    if (!Display().Ready()) {
        state.SkipWithError(Display().Error().c_str());
        return;
    }
    WindowSettings settings;
    settings.title = "Furrow bench";
    settings.vsync = false;
    GameWindow window(settings);
    std::vector<double> frameMs;
    double cpuSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayHarness harness;
        harness.GetLog().Mute();
        FrameRenderer renderer(harness.GetLog());
        // A new harness starts the statics afresh, so the level is chosen after it.
        if (std::string(scene) == "ParkingMode") {
            LevelParkingManager::levelNumber = level;
        } else {
            LevelManager::levelNumber = level;
        }
        harness.Start(scene);
        harness.Tick(2);
        harness.Press("**/objectivePanel/box/StartGamePlayOK");
        harness.Tick(2);
        harness.Input().SetKey(Key::W, true);
        state.ResumeTiming();
        const double cpuStart = ProcessCpuSeconds();
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            harness.Tick(1);
            renderer.Render(harness.GetScene(), &harness.Input(), window.PixelWidth(), window.PixelHeight(),
                            harness.GetEngine().GetTime().time);
            window.Present();
            glFinish();
            frameMs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        cpuSeconds += ProcessCpuSeconds() - cpuStart;
        state.PauseTiming();
        harness.Input().SetKey(Key::W, false);
        state.ResumeTiming();
    }
    state.counters["p50Ms"] = Percentile(frameMs, 0.5);
    state.counters["p99Ms"] = Percentile(frameMs, 0.99);
    state.counters["cpuMsPerFrame"] = cpuSeconds * 1000 / static_cast<double>(frameMs.size());
    state.counters["fps"] = 1000 / Percentile(frameMs, 0.5);
}

void BM_CareerLevel3Frames(benchmark::State& state) {
    PlayLevelFrames(state, "CareerMode", 3);
}
BENCHMARK(BM_CareerLevel3Frames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

void BM_ParkingLevel17Frames(benchmark::State& state) {
    PlayLevelFrames(state, "ParkingMode", 17);
}
BENCHMARK(BM_ParkingLevel17Frames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace
}  // namespace furrow
