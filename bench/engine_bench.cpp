// Frame overhead of the engine core: components with an empty OnFrame, and running routines.
#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace furrow {
namespace {

// Measures the cost of one engine tick over 10,000 objects, each holding one component that does
// next to nothing, so the time is that of the engine's own dispatch. One benchmark goes through
// the per-frame callback, the other through a coroutine that waits a frame at a time.
constexpr int kCount = 10000;
constexpr double kFrame = 1.0 / 60.0;

class EmptyFrame : public Component {
protected:
    // The clobber keeps the compiler from treating the body as free of effects.
    void OnFrame() override { benchmark::ClobberMemory(); }
};

class EndlessRoutine : public Component {
public:
    long resumes = 0;

protected:
    void OnStart() override { StartRoutine("Loop", Loop()); }

private:
    Routine Loop() {
        // Never returns, so every routine is still waiting when the next measured frame comes.
        for (;;) {
            co_await NextFrame{};
            ++resumes;
        }
    }
};

// Reported per component: items processed = components × frames.
void BM_EngineFrameEmptyComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kCount; ++i) {
        engine.GetScene().CreateObject("Crop").AddComponent<EmptyFrame>();
    }
    // One tick outside the timing keeps first-frame work out of the figure.
    engine.Tick(kFrame);
    for (auto _ : state) {
        engine.Tick(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineFrameEmptyComponents)->Unit(benchmark::kMicrosecond);

void BM_EngineRoutineResume(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kCount; ++i) {
        engine.GetScene().CreateObject("Waiter").AddComponent<EndlessRoutine>();
    }
    engine.Tick(kFrame);
    for (auto _ : state) {
        engine.Tick(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_EngineRoutineResume)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
