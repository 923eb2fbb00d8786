#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scenes/prefab_library.h"
#include "platform/scenes/scene_description.h"
#include "platform/scenes/scene_limits.h"

namespace furrow {

// Turns prefab instances and grids into plain objects: an instance is a copy of its prefab with
// the instance's entries laid over it (values replace, components merge by type, children merge
// by name, anything new is added); a grid adds rows × columns instances as children. Counts the
// objects against the limit and stops at it.
class PrefabExpander {
public:
    PrefabExpander(PrefabLibrary& prefabs, const SceneLimits& limits, SceneErrors& errors)
        : prefabs_(prefabs), limits_(limits), errors_(errors) {}

    // `objects` with every instance and grid expanded; empty when the object limit was passed.
    std::vector<ObjectDescription> Expand(std::vector<ObjectDescription> objects);
    std::size_t ObjectCount() const { return objectCount_; }

private:
    // False once the limit is passed (nothing more is expanded).
    // Plain objects are moved into `out`; callers pass a copy where they must keep the source.
    bool ExpandInto(ObjectDescription source, int nesting, ObjectDescription& out);
    bool ExpandChildren(std::vector<ObjectDescription> children, int nesting,
                        std::vector<ObjectDescription>& out);
    // The prefab expanded once per build; nullptr when missing or broken (reported at `use`).
    const ObjectDescription* ExpandedPrefab(const std::string& name, const DescriptionSource& use,
                                            int nesting);
    bool ApplyOverrides(const ObjectDescription& over, int nesting, ObjectDescription& base);
    void MergeComponent(const ComponentDescription& over, ObjectDescription& base);
    bool AddGrid(const GridDescription& grid, int nesting, ObjectDescription& holder);
    bool CountObjects(std::size_t count, const DescriptionSource& source);
    void Error(const DescriptionSource& source, std::string message);

    PrefabLibrary& prefabs_;
    const SceneLimits& limits_;
    SceneErrors& errors_;
    std::size_t objectCount_ = 0;
    bool overLimit_ = false;
    // Expanded prefabs of this build; null entries stand for prefabs that failed.
    std::map<std::string, std::unique_ptr<ObjectDescription>, std::less<>> expanded_;
    std::vector<std::string> expanding_;
};

}  // namespace furrow
