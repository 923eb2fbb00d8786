// Scene loading costs: parsing, checking and building a large scene, bringing it to life, and the
// cost of one prefab instance.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine.h"
#include "platform/scenes/prefab_library.h"
#include "platform/scenes/scene_builder.h"
#include "platform/scenes/scene_loader.h"
#include "platform/scenes/scene_parser.h"

namespace furrow {
namespace {

// A scene of `count` objects like the shipped ones: a canvas of panels whose labels and buttons
// other components refer to by path, and farm objects with renderers, in groups of ten.
std::string LargeScene(int count) {
    std::string text = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)";
    const int panels = count / 10;
    for (int panel = 0; panel < panels; ++panel) {
        text += panel == 0 ? R"({"name": "panel)" : R"(, {"name": "panel)";
        text += std::to_string(panel);
        text += R"(", "active": false, "children": [)";
        for (int item = 0; item < 9; ++item) {
            const std::string number = std::to_string(item);
            text += item == 0 ? R"({"name": "Label)" : R"(, {"name": "Label)";
            text += number;
            text += R"(", "position": [0, )";
            text += std::to_string(item * 40);
            text += R"(, 0], "components": [{"type": "UiRect", "fields": {"size": [200, 40]}},
                {"type": "TextLabel", "fields": {"text": "Level )";
            text += number;
            text += R"(", "fontSize": 28, "color": "#FFFFFF"}},
                {"type": "MeshRenderer", "fields": {"mesh": "box", "materials": ["white"]}}]})";
        }
        text += "]}";
    }
    text += R"(]}, {"name": "Sun", "components": [{"type": "Light", "fields": {"intensity": 1.1}}]}]})";
    return text;
}

// Parse + validate + build the detached objects (what the loader's worker does) for 5,000 objects.
void BM_SceneParseValidateBuild(benchmark::State& state) {
    Engine engine;
    PrefabLibrary prefabs;
    const std::string text = LargeScene(static_cast<int>(state.range(0)));
    const SceneParser parser;
    const SceneBuilder builder(engine.Types(), engine.Strings(), prefabs);
    std::size_t objects = 0;
    for (auto _ : state) {
        SceneDescription description;
        if (!parser.ParseScene(text, "large.json", description).empty()) {
            state.SkipWithError("the scene does not parse");
            break;
        }
        BuiltScene built = builder.Build(std::move(description));
        if (!built.Ok()) {
            state.SkipWithError(built.errors.front().ToString().c_str());
            break;
        }
        objects = built.objectCount;
        benchmark::DoNotOptimize(built.objects.data());
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(objects));
}
BENCHMARK(BM_SceneParseValidateBuild)->Arg(5000)->Unit(benchmark::kMillisecond);

// The whole load through the loader, prepared at once and activated at the end of a frame, which
// also destroys the previous copy of the scene.
void BM_SceneLoadAndActivate(benchmark::State& state) {
    Engine engine;
    SceneLoader& loader = engine.AddSystem<SceneLoader>(engine, std::filesystem::path());
    const std::string text = LargeScene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        loader.LoadSceneFromText("Large", text, false);
        engine.Tick(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SceneLoadAndActivate)->Arg(5000)->Unit(benchmark::kMillisecond);

// Cost per prefab instance: a tractor of six objects with components, overridden per instance,
// laid out by a grid and by plain instances. Items processed are instances.
void BM_ScenePrefabInstance(benchmark::State& state) {
    Engine engine;
    PrefabLibrary prefabs;
    prefabs.Add("tractor", R"({"name": "Tractor", "tag": "Player", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "box", "materials": ["red"]}}], "children": [
        {"name": "Cab", "position": [0, 1.5, 0], "components": [{"type": "MeshRenderer"}]},
        {"name": "Wheel0", "position": [-1, 0, 1], "components": [{"type": "MeshRenderer", "fields": {"mesh": "wheel"}}]},
        {"name": "Wheel1", "position": [1, 0, 1], "components": [{"type": "MeshRenderer", "fields": {"mesh": "wheel"}}]},
        {"name": "Wheel2", "position": [-1, 0, -1], "components": [{"type": "MeshRenderer", "fields": {"mesh": "wheel"}}]},
        {"name": "Wheel3", "position": [1, 0, -1], "components": [{"type": "MeshRenderer", "fields": {"mesh": "wheel"}}]}]})");
    const int instances = static_cast<int>(state.range(0));
    std::string text = R"({"objects": [)";
    for (int i = 0; i < instances; ++i) {
        text += i == 0 ? R"({"prefab": "tractor", "name": "Tractor)"
                       : R"(, {"prefab": "tractor", "name": "Tractor)";
        text += std::to_string(i);
        text += R"(", "position": [)";
        text += std::to_string(i * 4);
        text += R"(, 0, 0], "children": [{"name": "Cab", "components": [{"type": "MeshRenderer",
            "fields": {"materials": ["blue"]}}]}]})";
    }
    text += "]}";
    const SceneParser parser;
    const SceneBuilder builder(engine.Types(), engine.Strings(), prefabs);
    for (auto _ : state) {
        SceneDescription description;
        parser.ParseScene(text, "tractors.json", description);
        BuiltScene built = builder.Build(std::move(description));
        if (!built.Ok()) {
            state.SkipWithError(built.errors.front().ToString().c_str());
            break;
        }
        benchmark::DoNotOptimize(built.objects.data());
    }
    state.SetItemsProcessed(state.iterations() * instances);
}
BENCHMARK(BM_ScenePrefabInstance)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow
