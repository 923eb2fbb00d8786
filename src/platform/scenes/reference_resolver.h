#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene_object.h"

namespace furrow {

class Component;
class TypeInfo;
class TypeRegistry;

// Finds the targets of scene references in a detached tree that is being built:
//   "Canvas/pausePanel"        from the top of the scene
//   "**/levelFailedPanel/..."  from the unique object of that name anywhere
//   "./Blade" or "."           from the object that holds the field
// and, after a ':', a component of that type on the object ("Tractor0:VehicleController").
// Every step must be unambiguous: two siblings of one name on the way are an error.
class ReferenceResolver {
public:
    ReferenceResolver(const std::vector<std::unique_ptr<SceneObject>>& tops, const TypeRegistry& types)
        : tops_(tops), types_(types) {}

    // The object at `path` (without the '@'); nullptr with `error` set when there is none.
    SceneObject* FindObject(std::string_view path, const SceneObject& holder, std::string& error);
    // The component at "path:Type", or, without ":Type", the component of type `wanted` on the
    // object at `path`.
    Component* FindComponent(std::string_view path, const TypeInfo* wanted, const SceneObject& holder,
                             std::string& error);

private:
    struct NameEntry {
        SceneObject* first = nullptr;
        int count = 0;
    };
    using NameIndex = std::unordered_map<std::string_view, NameEntry>;

    // The child named `name` of `parent` (nullptr: the top of the scene).
    SceneObject* Step(const SceneObject* parent, std::string_view name, std::string& error);
    const NameIndex& ChildIndex(const SceneObject* parent);
    const NameIndex& EverywhereIndex();

    const std::vector<std::unique_ptr<SceneObject>>& tops_;
    const TypeRegistry& types_;
    std::unordered_map<const SceneObject*, NameIndex> children_;
    std::unique_ptr<NameIndex> everywhere_;
};

}  // namespace furrow
