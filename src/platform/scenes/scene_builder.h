#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene_object.h"
#include "platform/scenes/prefab_library.h"
#include "platform/scenes/scene_description.h"
#include "platform/scenes/scene_limits.h"

namespace furrow {

class StringTable;
class TypeRegistry;

// A scene made ready to go live: detached top objects, in file order, with every component added
// and every field set. Nothing has been created or enabled; Scene::Adopt brings them to life.
struct BuiltScene {
    std::vector<std::unique_ptr<SceneObject>> objects;
    SceneErrors errors;
    std::size_t objectCount = 0;

    bool Ok() const { return errors.empty(); }
};

// Expands prefabs and grids, makes the objects and components and sets the fields through the
// registered types, checking everything on the way: unknown component types and fields, values
// of the wrong form, dangling or ambiguous references, references to the wrong component type,
// required fields left empty, texts named by a key that `strings` lacks. A result with errors must not go
// live (its objects are partial). Touches no scene and no engine state, so it may run on a worker thread.
class SceneBuilder {
public:
    // Called now and then with the share of the work done, 0 to 1.
    using Progress = std::function<void(float)>;

    SceneBuilder(const TypeRegistry& types, const StringTable& strings, PrefabLibrary& prefabs,
                 SceneLimits limits = {})
        : types_(types), strings_(strings), prefabs_(prefabs), limits_(limits) {}

    // Takes the description, whose parts move into the result.
    BuiltScene Build(SceneDescription scene, const Progress& progress = {}) const;

private:
    const TypeRegistry& types_;
    const StringTable& strings_;
    PrefabLibrary& prefabs_;
    SceneLimits limits_;
};

}  // namespace furrow
