// Frame cost of running tweens: 10,000 at once, none of which completes during the run. The
// "per_tween" counter is the time of one tween's update in one frame (frame time / tween count).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace furrow {
namespace {

constexpr int kTweens = 10000;
constexpr int kOwners = 100;
constexpr double kFrame = 1.0 / 60.0;
// Long enough that no tween ends while the benchmark runs.
constexpr double kForever = 1e9;

class Animated : public Component {
public:
    std::vector<float> values = std::vector<float>(kTweens / kOwners, 0.0f);
};

void Report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunFrames(benchmark::State& state, Engine& engine) {
    engine.Tick(kFrame);  // the tweens' first update happens in the frame after their start
    for (auto _ : state) {
        engine.Tick(kFrame);
    }
    Report(state);
}

// Float tweens through a setter, spread over a hundred owners, with the default ease.
void BM_TweenUpdateFloat(benchmark::State& state) {
    Engine engine;
    for (int owner = 0; owner < kOwners; ++owner) {
        Animated& animated = engine.GetScene().CreateObject("Animated").AddComponent<Animated>();
        for (float& value : animated.values) {
            Tween::Float(
                animated, [&value] { return value; }, [&value](float v) { value = v; }, 100, kForever);
        }
    }
    RunFrames(state, engine);
}
BENCHMARK(BM_TweenUpdateFloat)->Unit(benchmark::kMicrosecond);

// The game's common case: bars and fills, half of them snapped to whole numbers and in real time,
// each with an on-update callback.
void BM_TweenUpdateBarsAndFills(benchmark::State& state) {
    Engine engine;
    Animated& owner = engine.GetScene().CreateObject("Owner").AddComponent<Animated>();
    long updates = 0;
    for (int i = 0; i < kTweens / 2; ++i) {
        SceneObject& bar = engine.GetScene().CreateObject("Bar");
        Slider& slider = bar.AddComponent<Slider>();
        slider.maxValue = 100;
        Image& fill = bar.AddComponent<Image>();
        fill.SetFillAmount(0);
        Tween::SliderValue(owner, slider, 100, kForever).SetSnapping().OnUpdate([&updates] { ++updates; });
        Tween::FillAmount(owner, fill, 1, kForever).SetEase(Ease::Linear).SetRealTime();
    }
    RunFrames(state, engine);
    benchmark::DoNotOptimize(updates);
}
BENCHMARK(BM_TweenUpdateBarsAndFills)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
