/*
 * Turns object descriptions that refer to prefabs and grids into a plain tree. ExpandInto is the
 * recursive centre: it copies a prefab obtained from ExpandedPrefab and lays overrides on it, or
 * expands an ordinary object's children and then its grid. A false result means that the object
 * limit was passed and unwinds the whole run, whereas other errors go to errors_ and the work
 * continues. The object count, the prefab cache and the stack of prefabs being expanded are shared
 * by these steps.
 */
#include "platform/scenes/prefab_expander.h"

#include <algorithm>

namespace furrow {

namespace {

// Counts the object itself, so a leaf gives 1. Prefab and grid references are not followed, so the
// figure is complete only for a tree that is already expanded.
std::size_t SubtreeSize(const ObjectDescription& object) {
    std::size_t size = 1;
    for (const ObjectDescription& child : object.children) {
        size += SubtreeSize(child);
    }
    return size;
}

// SplitMix64: a small generator whose sequence is fixed by its seed on every platform (the
// standard distributions are not), so a grid's jitter never changes between builds.
class JitterSource {
public:
    explicit JitterSource(std::uint32_t seed) : state_(seed) {}

    // Uniform in [-1, 1].
    float Next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The shift keeps the top 53 bits, which a double holds exactly. Dividing by 2^52 gives 0
        // up to 2, and subtracting 1 centres that on zero: z = 0 gives -1 and z = 2^63 gives 0.
        return static_cast<float>(static_cast<double>(z >> 11) / static_cast<double>(1ull << 52) - 1.0);
    }

private:
    std::uint64_t state_;
};

}  // namespace

void PrefabExpander::Error(const DescriptionSource& source, std::string message) {
    errors_.push_back(SceneError::At(source, std::move(message)));
}

// Passing the object limit yields an empty list. After other errors the tree is still returned, so
// errors_ has to be consulted too. The count and the limit flag are not reset here, so another
// call on the same expander carries on from them.
std::vector<ObjectDescription> PrefabExpander::Expand(std::vector<ObjectDescription> objects) {
    std::vector<ObjectDescription> expanded;
    if (!ExpandChildren(std::move(objects), 0, expanded)) {
        expanded.clear();
    }
    return expanded;
}

bool PrefabExpander::CountObjects(std::size_t count, const DescriptionSource& source) {
    // Once the limit is passed, further calls fail without adding a second error.
    if (overLimit_) {
        return false;
    }
    objectCount_ += count;
    if (objectCount_ > limits_.maxObjects) {
        overLimit_ = true;
        Error(source, "more than " + std::to_string(limits_.maxObjects) +
                          " objects once prefabs and grids are expanded; the scene is too large to load");
        return false;
    }
    return true;
}

bool PrefabExpander::ExpandChildren(std::vector<ObjectDescription> children, int nesting,
                                    std::vector<ObjectDescription>& out) {
    out.reserve(out.size() + children.size());
    for (ObjectDescription& child : children) {
        // The new element is filled in place. Its reference stays valid because the recursion
        // grows the element's own children and not this vector.
        if (!ExpandInto(std::move(child), nesting, out.emplace_back())) {
            return false;
        }
    }
    return true;
}

bool PrefabExpander::ExpandInto(ObjectDescription source, int nesting, ObjectDescription& out) {
    if (!source.prefab.empty()) {
        const ObjectDescription* prefab = ExpandedPrefab(source.prefab, source.source, nesting + 1);
        if (prefab == nullptr) {
            // A prefab that cannot be used leaves a bare object with a name and a source, so
            // expansion goes on and can report further problems.
            out.source = source.source;
            out.name = source.name.value_or(source.prefab);
            return CountObjects(1, source.source);
        }
        // The cached prefab is shared by its uses, so overrides are applied to a copy. The source
        // is then set to the place of use, so that it no longer points into the prefab.
        out = *prefab;
        out.source = source.source;
        return CountObjects(SubtreeSize(out), source.source) && ApplyOverrides(source, nesting, out);
    }
    if (!CountObjects(1, source.source)) {
        return false;
    }
    std::vector<ObjectDescription> children = std::move(source.children);
    std::optional<GridDescription> grid = std::move(source.grid);
    out = std::move(source);
    // The children and grid were moved out above, but a moved-from optional still holds a value.
    // Without the reset the output would keep a grid that is also expanded into children.
    out.children.clear();
    out.grid.reset();
    if (!ExpandChildren(std::move(children), nesting, out.children)) {
        return false;
    }
    return !grid || AddGrid(*grid, nesting, out);
}

const ObjectDescription* PrefabExpander::ExpandedPrefab(const std::string& name, const DescriptionSource& use,
                                                        int nesting) {
    if (auto known = expanded_.find(name); known != expanded_.end()) {
        return known->second.get();
    }
    // Finding the name on the stack means that it is still being expanded. If A holds B and B
    // holds A, the stack is A, B and the message reads A -> B -> A. Without this test the
    // recursion would go on until the nesting limit.
    if (std::find(expanding_.begin(), expanding_.end(), name) != expanding_.end()) {
        std::string chain;
        for (const std::string& step : expanding_) {
            chain += step + " -> ";
        }
        Error(use, "prefab \"" + name + "\" contains itself (" + chain + name + ")");
        return nullptr;
    }
    if (nesting > limits_.maxPrefabNesting) {
        Error(use, "prefabs nested more than " + std::to_string(limits_.maxPrefabNesting) + " deep");
        return nullptr;
    }
    std::shared_ptr<const PrefabLibrary::Entry> entry = prefabs_.Find(name);
    std::unique_ptr<ObjectDescription> expanded;
    if (!entry->found) {
        Error(use, "unknown prefab \"" + name + "\" (no prefabs/" + name + ".json)");
    } else if (!entry->errors.empty()) {
        Error(use, "prefab \"" + name + "\" has errors (listed with its file)");
        errors_.insert(errors_.end(), entry->errors.begin(), entry->errors.end());
    } else {
        expanding_.push_back(name);
        expanded = std::make_unique<ObjectDescription>();
        // An error added while the prefab is expanded, even in a nested one, makes the count
        // differ and the result null, so a half-built prefab is not handed out.
        const std::size_t errorsBefore = errors_.size();
        const bool withinLimit = ExpandInto(entry->description, nesting, *expanded);
        expanding_.pop_back();
        if (!expanded->name) {
            expanded->name = name;
        }
        if (!withinLimit || errors_.size() != errorsBefore) {
            expanded.reset();
        }
    }
    const ObjectDescription* result = expanded.get();
    // Failures are cached as null too, so later uses of the same name get null without repeating
    // the messages.
    expanded_.emplace(name, std::move(expanded));
    return result;
}

bool PrefabExpander::ApplyOverrides(const ObjectDescription& over, int nesting, ObjectDescription& base) {
    if (over.name) {
        base.name = over.name;
    }
    if (over.tag) {
        base.tag = over.tag;
    }
    if (over.active) {
        base.active = over.active;
    }
    if (over.position) {
        base.position = over.position;
    }
    if (over.rotation) {
        base.rotation = over.rotation;
    }
    if (over.scale) {
        base.scale = over.scale;
    }
    for (const ComponentDescription& component : over.components) {
        MergeComponent(component, base);
    }
    for (const ObjectDescription& child : over.children) {
        // Gathered anew for each child, because the last branch below can grow base.children and
        // move its elements, leaving older pointers dangling.
        std::vector<ObjectDescription*> named;
        // Only a plain child with a name can match an existing one. A child that has a prefab or
        // grid, or no name, is added as a new object.
        if (child.prefab.empty() && !child.grid && child.name) {
            for (ObjectDescription& existing : base.children) {
                if (existing.name == child.name) {
                    named.push_back(&existing);
                }
            }
        }
        if (named.size() > 1) {
            Error(child.source, "cannot override child \"" + *child.name + "\": the prefab has " +
                                    std::to_string(named.size()) + " children of that name");
        } else if (named.size() == 1) {
            named.front()->source = child.source;
            if (!ApplyOverrides(child, nesting, *named.front())) {
                return false;
            }
        } else if (!ExpandInto(child, nesting, base.children.emplace_back())) {
            return false;
        }
    }
    // The prefab's own grid was already turned into children, so a grid given here adds to them
    // and does not replace them.
    return !over.grid || AddGrid(*over.grid, nesting, base);
}

void PrefabExpander::MergeComponent(const ComponentDescription& over, ObjectDescription& base) {
    std::vector<ComponentDescription*> sameType;
    for (ComponentDescription& existing : base.components) {
        if (existing.type == over.type) {
            sameType.push_back(&existing);
        }
    }
    if (sameType.empty()) {
        base.components.push_back(over);
        return;
    }
    if (sameType.size() > 1) {
        Error(over.source, "cannot override " + over.type + ": the prefab has " +
                               std::to_string(sameType.size()) + " components of that type");
        return;
    }
    ComponentDescription& target = *sameType.front();
    if (over.enabled) {
        target.enabled = over.enabled;
    }
    for (const FieldDescription& field : over.fields) {
        auto existing = std::find_if(target.fields.begin(), target.fields.end(),
                                     [&](const FieldDescription& item) { return item.name == field.name; });
        // A field is replaced as a whole and keeps its place; list values are not merged item by
        // item.
        if (existing != target.fields.end()) {
            *existing = field;
        } else {
            target.fields.push_back(field);
        }
    }
}

bool PrefabExpander::AddGrid(const GridDescription& grid, int nesting, ObjectDescription& holder) {
    const ObjectDescription* prefab = ExpandedPrefab(grid.prefab, grid.source, nesting + 1);
    // These cases return true because false is reserved for the object limit; a null prefab has
    // already been dealt with by ExpandedPrefab.
    if (prefab == nullptr || grid.rows <= 0 || grid.columns <= 0) {
        return true;
    }
    // The casts come before the multiplication, since 50000 by 50000 cells would overflow an int.
    // The total is then checked before the copies are made.
    const std::size_t cells = static_cast<std::size_t>(grid.rows) * static_cast<std::size_t>(grid.columns);
    if (!CountObjects(cells * SubtreeSize(*prefab), grid.source)) {
        return false;
    }
    const std::string itemName = grid.itemName.empty() ? prefab->name.value_or(grid.prefab) : grid.itemName;
    JitterSource jitter(grid.seed);
    holder.children.reserve(holder.children.size() + cells);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            ObjectDescription& item = holder.children.emplace_back(*prefab);
            item.source = grid.source;
            // Numbered row by row from 0: with 3 columns, row 1 and column 2 give 1 * 3 + 2 = 5.
            item.name = itemName + std::to_string(row * grid.columns + column);
            // Columns run along x and rows along z, so spacing.y is a step in z. With origin 0 and
            // spacing (2, 3), row 1 and column 2 give (4, 0, 3). This replaces the prefab's own
            // position.
            Vec3 position = grid.origin + Vec3(static_cast<float>(column) * grid.spacing.x, 0,
                                               static_cast<float>(row) * grid.spacing.y);
            if (grid.jitter > 0) {
                // One generator serves the whole grid, x before z in each cell, so changing the
                // loop order or the number of draws would shift the layout of existing scenes.
                position.x += jitter.Next() * grid.jitter;
                position.z += jitter.Next() * grid.jitter;
            }
            item.position = position;
        }
    }
    return true;
}

}  // namespace furrow
