#pragma once

#include <string>
#include <string_view>

#include "platform/scenes/scene_description.h"
#include "platform/scenes/scene_limits.h"

namespace furrow {

// Reads the text of scene and prefab files into their parsed form, checking the limits first
// and the shape of every part (keys, JSON types, names) on the way. It knows nothing of component
// types; the builder checks those. Errors never throw; a file with errors gives a partial description
// that must not be built.
class SceneParser {
public:
    explicit SceneParser(SceneLimits limits = {}) : limits_(limits) {}

    // A scene file: {"objects": [ ... ]}.
    SceneErrors ParseScene(std::string_view text, const std::string& file, SceneDescription& out) const;
    // A prefab file: one object.
    SceneErrors ParsePrefab(std::string_view text, const std::string& file, ObjectDescription& out) const;

    // Prefab and object names that paths can hold: no '/', no ':', not empty.
    static bool IsValidObjectName(std::string_view name);
    // Prefab file names: letters, digits, '_' and '-' (they become file names).
    static bool IsValidPrefabName(std::string_view name);

    // Any JSON file of the assets, with the checks of scene files (size, depth, NUL bytes, repeated
    // keys); false with the errors, each with its line and column.
    bool ParseJson(std::string_view text, const DescriptionSource& source, nlohmann::ordered_json& out,
                   SceneErrors& errors) const;

private:
    SceneLimits limits_;
};

}  // namespace furrow
