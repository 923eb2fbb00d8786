#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scenes/prefab_library.h"
#include "platform/scenes/scene_limits.h"
#include "platform/scenes/scene_spec.h"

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
    std::vector<ObjectSpec> Expand(std::vector<ObjectSpec> objects);
    std::size_t ObjectCount() const { return objectCount_; }

private:
    // False once the limit is passed (nothing more is expanded).
    // Plain objects are moved into `out`; callers pass a copy where they must keep the source.
    bool ExpandInto(ObjectSpec source, int nesting, ObjectSpec& out);
    bool ExpandChildren(std::vector<ObjectSpec> children, int nesting, std::vector<ObjectSpec>& out);
    // The prefab expanded once per build; nullptr when missing or broken (reported at `use`).
    const ObjectSpec* ExpandedPrefab(const std::string& name, const SpecSource& use, int nesting);
    bool ApplyOverrides(const ObjectSpec& over, int nesting, ObjectSpec& base);
    void MergeComponent(const ComponentSpec& over, ObjectSpec& base);
    bool AddGrid(const GridSpec& grid, int nesting, ObjectSpec& holder);
    bool CountObjects(std::size_t count, const SpecSource& source);
    void Error(const SpecSource& source, std::string message);

    PrefabLibrary& prefabs_;
    const SceneLimits& limits_;
    SceneErrors& errors_;
    std::size_t objectCount_ = 0;
    bool overLimit_ = false;
    // Expanded prefabs of this build; null entries stand for prefabs that failed.
    std::map<std::string, std::unique_ptr<ObjectSpec>, std::less<>> expanded_;
    std::vector<std::string> expanding_;
};

}  // namespace furrow
