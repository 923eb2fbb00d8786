/*
 * Gives the platform tests three small component types and a fixture that turns scene text into
 * built objects. Each type lists its fields by name in Describe, and registering the type is what
 * lets scene text refer to it. Build runs the parser first and goes on to the builder if the text
 * gave no errors. Messages then turns the errors of either step into lines a test can compare.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/scenes/prefab_library.h"
#include "platform/scenes/scene_builder.h"
#include "platform/scenes/scene_parser.h"

namespace furrow::test {

class Gauge : public Component {
public:
    float level = 0;

    static void Describe(TypeBuilder<Gauge>& type) { type.Field("level", &Gauge::level); }
};

class Motor : public Component {
public:
    float power = 0;

    static void Describe(TypeBuilder<Motor>& type) { type.Field("power", &Motor::power); }
};

enum class Weather { Sunny, Rainy, Stormy };

// A component with a field of every kind a scene can set.
class Dashboard : public Component {
public:
    Ref<SceneObject> pausePanel;
    Ref<Gauge> fuelGauge;
    std::vector<Ref<SceneObject>> levels;
    std::string title;
    int laps = 0;
    float speed = 0;
    bool isNight = false;
    Vec2 offset{0, 0};
    Vec3 spawn{0, 0, 0};
    Color tint;
    Weather weather = Weather::Sunny;
    std::vector<int> prices;

    static void Describe(TypeBuilder<Dashboard>& type) {
        // A Dashboard whose pausePanel is left out or null is an error, so scene text with a
        // Dashboard has to set it.
        type.Field("pausePanel", &Dashboard::pausePanel).Required();
        type.Field("fuelGauge", &Dashboard::fuelGauge);
        type.Field("levels", &Dashboard::levels);
        type.Field("title", &Dashboard::title);
        type.Field("laps", &Dashboard::laps);
        type.Field("speed", &Dashboard::speed);
        type.Field("isNight", &Dashboard::isNight);
        type.Field("offset", &Dashboard::offset);
        type.Field("spawn", &Dashboard::spawn);
        type.Field("tint", &Dashboard::tint);
        type.Field("weather", &Dashboard::weather);
        type.Field("prices", &Dashboard::prices);
    }
};

inline void AddSceneTestTypes(TypeRegistry& types) {
    types.Add<Gauge>();
    types.Add<Motor>();
    types.Add<Dashboard>();
}

// Parses and builds scene text the way the loader does, without an engine frame.
struct SceneBuildFixture {
    Engine engine;
    PrefabLibrary prefabs;
    SceneLimits limits;

    SceneBuildFixture() { AddSceneTestTypes(engine.Types()); }

    BuiltScene Build(const std::string& text, const std::string& file = "field.json") {
        SceneDescription description;
        BuiltScene built;
        built.errors = SceneParser(limits).ParseScene(text, file, description);
        // Parse errors come back alone, with no objects, because a half-read description is not
        // built.
        if (!built.errors.empty()) {
            return built;
        }
        // Limits and prefabs are read at this call, so a test may change them after making the
        // fixture.
        return SceneBuilder(engine.Types(), engine.Strings(), prefabs, limits).Build(std::move(description));
    }

    static std::vector<std::string> Messages(const BuiltScene& built) {
        std::vector<std::string> lines;
        for (const SceneError& error : built.errors) {
            lines.push_back(error.ToString());
        }
        return lines;
    }
};

}  // namespace furrow::test
