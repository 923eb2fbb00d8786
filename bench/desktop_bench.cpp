// The demo farm on screen: frame time with its 5,000 crop patches at 1280 x 720, and the time from
// nothing to the first drawn frame; the frame also with the 3D view at 75 % and 50 % of the
// window's resolution per side (--render-scale). Runs under a private Xvfb, so the figures are Mesa's
// software renderer (llvmpipe); pin to two cores with `taskset -c 0,1` and LP_NUM_THREADS=2 for the two-core
// figure. The frame's CPU column counts every thread of the process (the driver's raster threads too);
// mainThreadMs is the share on the calling thread, which no extra core shortens.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "desktop/demo/demo_farm.h"
#include "desktop/render/frame_renderer.h"
#include "desktop/window/game_window.h"
#include "desktop/window/virtual_display.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"

namespace furrow {
namespace {

constexpr double kFrame = 1.0 / 60.0;

VirtualDisplay& Display() {
    static VirtualDisplay display(1280, 720);
    return display;
}

WindowSettings BenchWindow() {
    WindowSettings settings;
    settings.title = "Furrow bench";
    settings.vsync = false;
    return settings;
}

// CPU time of the calling thread: the engine, the draw calls and the driver's vertex work, which
// run on it while the driver's raster threads fill the pixels.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Waits until the software renderer has really drawn the frame.
void FinishFrame(GameWindow& window) {
    window.Present();
    glFinish();
}

void BM_DemoFrame(benchmark::State& state) {
    if (!Display().Ready()) {
        state.SkipWithError(Display().Error().c_str());
        return;
    }
    GameWindow window(BenchWindow());
    Engine engine;
    engine.GetLog().Mute();
    InputState& input = engine.AddSystem<InputState>();
    DemoFarmSettings farm;
    farm.cropCount = static_cast<int>(state.range(0));
    DemoFarm::Build(engine.GetScene(), farm);
    FrameRenderer renderer(engine.GetLog());
    renderer.SetRenderScalePercent(static_cast<int>(state.range(1)));
    // Past the engine warm-up, so the tractor drives and cuts during the measured frames.
    for (int i = 0; i < 70; ++i) {
        engine.Tick(kFrame);
    }
    renderer.Render(engine.GetScene(), &input, window.PixelWidth(), window.PixelHeight(), 0);
    FinishFrame(window);
    const double mainStart = ThreadCpuSeconds();
    for (auto _ : state) {
        engine.Tick(kFrame);
        renderer.Render(engine.GetScene(), &input, window.PixelWidth(), window.PixelHeight(),
                        engine.GetTime().time);
        FinishFrame(window);
    }
    state.counters["mainThreadMs"] =
        (ThreadCpuSeconds() - mainStart) * 1000 /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["instances"] = renderer.ScenePass().LastStats().instances;
    state.counters["triangles"] = renderer.ScenePass().LastStats().triangles;
    state.counters["culled"] = renderer.ScenePass().LastStats().culled;
    state.counters["drawCalls"] =
        renderer.ScenePass().LastStats().drawCalls + renderer.UiPass().LastStats().drawCalls;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Arguments: crop patches, render scale in percent.
BENCHMARK(BM_DemoFrame)
    ->Args({5000, 100})
    ->Args({5000, 75})
    ->Args({5000, 50})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Window, GL context, engine, the demo's 5,000 crops, shaders and fonts, one frame on screen.
void BM_StartToFirstFrame(benchmark::State& state) {
    if (!Display().Ready()) {
        state.SkipWithError(Display().Error().c_str());
        return;
    }
    for (auto _ : state) {
        GameWindow window(BenchWindow());
        auto engine = std::make_unique<Engine>();
        engine->GetLog().Mute();
        InputState& input = engine->AddSystem<InputState>();
        DemoFarm::Build(engine->GetScene());
        FrameRenderer renderer(engine->GetLog());
        engine->Tick(kFrame);
        renderer.Render(engine->GetScene(), &input, window.PixelWidth(), window.PixelHeight(), 0);
        FinishFrame(window);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace furrow
