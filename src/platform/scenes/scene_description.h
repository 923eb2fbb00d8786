#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/math_types.h"
#include "platform/scenes/scene_error.h"

namespace furrow {

// The parsed form of scene and prefab files, before prefabs are expanded and before anything is
// checked against the component types. Every part keeps its source for error messages. Values of
// fields stay JSON until the builder knows the kind of field they go into.

struct FieldDescription {
    DescriptionSource source;
    std::string name;
    nlohmann::ordered_json value;
};

struct ComponentDescription {
    DescriptionSource source;
    std::string type;
    std::optional<bool> enabled;
    std::vector<FieldDescription> fields;
};

// A block of prefab instances laid out in rows (along +Z) and columns (along +X), for fields of
// crops. Instances are children of the object that holds the grid, named `itemName` + index
// (row-major from 0).
struct GridDescription {
    DescriptionSource source;
    std::string prefab;
    int rows = 0;
    int columns = 0;
    // Metres between neighbours: x between columns, y between rows.
    Vec2 spacing{1, 1};
    // Local position of the instance at row 0, column 0.
    Vec3 origin{0, 0, 0};
    // Each instance moves by up to this many metres in x and z, from a generator seeded by `seed`,
    // so the same file always gives the same field.
    float jitter = 0;
    std::uint32_t seed = 0;
    // Empty: the prefab's own name.
    std::string itemName;
};

// An object, a prefab instance (`prefab` set: everything else overrides the prefab) or an object
// holding a grid. Unset optionals keep the defaults (or the prefab's values).
struct ObjectDescription {
    DescriptionSource source;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::optional<Vec3> position;
    // Euler angles in degrees (pitch about x, yaw about y, roll about z).
    std::optional<Vec3> rotation;
    std::optional<Vec3> scale;
    std::string prefab;
    std::optional<GridDescription> grid;
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
};

struct SceneDescription {
    DescriptionSource source;
    std::vector<ObjectDescription> objects;
};

// Equal content, whatever the sources say (for the parse, write, parse round trip).
bool SameContent(const SceneDescription& a, const SceneDescription& b);
bool SameContent(const ObjectDescription& a, const ObjectDescription& b);

}  // namespace furrow
