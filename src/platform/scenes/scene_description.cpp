/*
 * Compares parsed scenes or objects part by part and stops at the first difference. The overloads
 * call each other from scene to objects, then to grids, components and fields, and an object's
 * children go back into the object overload. The source members are left out at each level, so the
 * same content read from two places still counts as equal.
 */
#include "platform/scenes/scene_description.h"

namespace furrow {

namespace {

bool SameContent(const ComponentDescription& a, const ComponentDescription& b) {
    // The size test comes before the loop so that b.fields[i] stays in range. The same fields in
    // another order count as different.
    if (a.type != b.type || a.enabled != b.enabled || a.fields.size() != b.fields.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.fields.size(); ++i) {
        if (a.fields[i].name != b.fields[i].name || a.fields[i].value != b.fields[i].value) {
            return false;
        }
    }
    return true;
}

bool SameContent(const GridDescription& a, const GridDescription& b) {
    return a.prefab == b.prefab && a.rows == b.rows && a.columns == b.columns && a.spacing == b.spacing &&
           a.origin == b.origin && a.jitter == b.jitter && a.seed == b.seed && a.itemName == b.itemName;
}

template <class T, class F>
bool SameItems(const std::vector<T>& a, const std::vector<T>& b, F same) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SameContent(const ObjectDescription& a, const ObjectDescription& b) {
    // An unset optional differs from one set to the default value. The last test makes sure that
    // both grids exist before they are dereferenced below.
    if (a.name != b.name || a.tag != b.tag || a.active != b.active || a.position != b.position ||
        a.rotation != b.rotation || a.scale != b.scale || a.prefab != b.prefab ||
        a.grid.has_value() != b.grid.has_value()) {
        return false;
    }
    if (a.grid && !SameContent(*a.grid, *b.grid)) {
        return false;
    }
    return SameItems(a.components, b.components,
                     [](const ComponentDescription& x, const ComponentDescription& y) {
                         // The lambda picks the overload by its parameter types; the bare function
                         // name would be ambiguous as an argument.
                         return SameContent(x, y);
                     }) &&
           SameItems(a.children, b.children, [](const ObjectDescription& x, const ObjectDescription& y) {
               return SameContent(x, y);
           });
}

bool SameContent(const SceneDescription& a, const SceneDescription& b) {
    return SameItems(a.objects, b.objects, [](const ObjectDescription& x, const ObjectDescription& y) {
        return SameContent(x, y);
    });
}

}  // namespace furrow
