#include "platform/scenes/reference_resolver.h"

#include "platform/component.h"
#include "platform/type_registry.h"

namespace furrow {

namespace {

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string Where(const SceneObject* parent) {
    return parent == nullptr ? "the top of the scene" : parent->Path();
}

}  // namespace

// Indexes the direct children of one parent the first time a path passes through it; the null key
// holds the top objects.
const ReferenceResolver::NameIndex& ReferenceResolver::ChildIndex(const SceneObject* parent) {
    auto [position, added] = children_.try_emplace(parent);
    if (added) {
        NameIndex& index = position->second;
        auto note = [&](SceneObject& child) {
            NameEntry& entry = index[child.Name()];
            // Twins only raise the count and leave `first` alone. They become an error when a path
            // goes through their name, so duplicates that nothing refers to are allowed.
            if (entry.count++ == 0) {
                entry.first = &child;
            }
        };
        if (parent == nullptr) {
            for (const auto& top : tops_) {
                note(*top);
            }
        } else {
            for (int i = 0; i < parent->ChildCount(); ++i) {
                note(parent->Child(i));
            }
        }
    }
    return position->second;
}

const ReferenceResolver::NameIndex& ReferenceResolver::EverywhereIndex() {
    if (!everywhere_) {
        everywhere_ = std::make_unique<NameIndex>();
        std::vector<SceneObject*> pending;
        for (const auto& top : tops_) {
            pending.push_back(top.get());
        }
        // An explicit stack instead of recursion, so deep trees cost heap, not call stack. The
        // visiting order does not matter, because `first` is used only when the count is 1.
        while (!pending.empty()) {
            SceneObject* object = pending.back();
            pending.pop_back();
            NameEntry& entry = (*everywhere_)[object->Name()];
            if (entry.count++ == 0) {
                entry.first = object;
            }
            for (int i = 0; i < object->ChildCount(); ++i) {
                pending.push_back(&object->Child(i));
            }
        }
    }
    return *everywhere_;
}

SceneObject* ReferenceResolver::Step(const SceneObject* parent, std::string_view name, std::string& error) {
    const NameIndex& index = ChildIndex(parent);
    auto found = index.find(name);
    if (found == index.end()) {
        error = Where(parent) + " has no child " + Quoted(name);
        return nullptr;
    }
    if (found->second.count > 1) {
        error = Where(parent) + " has " + std::to_string(found->second.count) + " children named " +
                Quoted(name) + "; a path through them needs unique sibling names";
        return nullptr;
    }
    return found->second.first;
}

SceneObject* ReferenceResolver::FindObject(std::string_view path, const SceneObject& holder,
                                           std::string& error) {
    constexpr std::string_view anywhere = "**/";
    // Null stands for the top of the scene, where a path without a prefix starts.
    const SceneObject* current = nullptr;
    if (path == ".") {
        return const_cast<SceneObject*>(&holder);
    }
    if (path.starts_with("./")) {
        current = &holder;
        path.remove_prefix(2);
    } else if (path.starts_with(anywhere)) {
        path.remove_prefix(anywhere.size());
        const std::string_view name = path.substr(0, path.find('/'));
        const NameIndex& index = EverywhereIndex();
        auto found = index.find(name);
        if (found == index.end()) {
            error = "no object is named " + Quoted(name);
            return nullptr;
        }
        if (found->second.count > 1) {
            error = std::to_string(found->second.count) + " objects are named " + Quoted(name) +
                    "; a **/ path needs a unique name";
            return nullptr;
        }
        current = found->second.first;
        path.remove_prefix(name.size());
        if (!path.empty()) {
            path.remove_prefix(1);
        }
    }
    if (path.empty() && current == nullptr) {
        error = "the path is empty";
        return nullptr;
    }
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (name.empty()) {
            error = "the path has an empty step";
            return nullptr;
        }
        current = Step(current, name, error);
        if (current == nullptr) {
            return nullptr;
        }
        // "Canvas/pausePanel" leaves "pausePanel" for the next round; after the last name there is
        // no slash and the path becomes empty, which ends the loop.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (slash != std::string_view::npos && path.empty()) {
            error = "the path ends with '/'";
            return nullptr;
        }
    }
    return const_cast<SceneObject*>(current);
}

Component* ReferenceResolver::FindComponent(std::string_view path, const TypeInfo* wanted,
                                            const SceneObject& holder, std::string& error) {
    // A type written in the path wins over `wanted`: "Tractor0:VehicleController" looks for that
    // type on "Tractor0".
    const std::size_t colon = path.rfind(':');
    const TypeInfo* type = wanted;
    if (colon != std::string_view::npos) {
        const std::string_view typeName = path.substr(colon + 1);
        type = types_.Find(typeName);
        if (type == nullptr) {
            error = "unknown component type " + Quoted(typeName);
            return nullptr;
        }
        path = path.substr(0, colon);
    }
    SceneObject* object = FindObject(path, holder, error);
    if (object == nullptr) {
        return nullptr;
    }
    // Tested after the object lookup, so a wrong path is reported ahead of a missing type.
    if (type == nullptr) {
        error = "name the component type after ':'";
        return nullptr;
    }
    Component* match = nullptr;
    int count = 0;
    for (int i = 0; i < object->ComponentCount(); ++i) {
        Component& component = object->ComponentAt(i);
        // The count goes on past the first match, so that a second one is noticed and the message
        // can give the number.
        if (component.Type().IsA(*type)) {
            match = count++ == 0 ? &component : match;
        }
    }
    if (count == 0) {
        error = object->Path() + " has no " + type->name;
        return nullptr;
    }
    if (count > 1) {
        error = object->Path() + " has " + std::to_string(count) + " " + type->name +
                " components; the reference is ambiguous";
        return nullptr;
    }
    return match;
}

}  // namespace furrow
