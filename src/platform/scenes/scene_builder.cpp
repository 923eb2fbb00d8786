/*
 * Builds a detached object tree from a scene description in two passes. Build first has
 * PrefabExpander turn instances and grids into plain objects, then TreeMaker::Make creates the
 * objects with their components and notes each component with its description. Only when the whole
 * tree stands does SetFields go through those notes and set values, because a field may refer to
 * an object that comes later in the file. Errors of all steps gather in one list, and a bad
 * component or field is skipped so that the rest is still checked.
 */
#include "platform/scenes/scene_builder.h"

#include <algorithm>
#include <unordered_set>

#include "platform/component.h"
#include "platform/scenes/field_value_reader.h"
#include "platform/scenes/prefab_expander.h"
#include "platform/scenes/reference_resolver.h"
#include "platform/type_registry.h"

namespace furrow {

namespace {

std::string Suggestion(const std::vector<std::string>& names) {
    if (names.empty()) {
        return {};
    }
    std::string text = " (did you mean ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "\"" : ", \"") + names[i] + "\"";
    }
    return text + "?)";
}

// Ranks by edit distance, equal distances by name, and keeps up to three. The allowed distance
// grows with the name: 2 for up to 8 characters, 3 for 9 to 11, so a long name may hold more
// typing errors.
std::vector<std::string> ClosestFields(const TypeInfo& type, std::string_view name) {
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const FieldInfo& field : type.fields) {
        scored.emplace_back(EditDistance(name, field.name), field.name);
    }
    std::sort(scored.begin(), scored.end());
    std::vector<std::string> closest;
    for (const auto& [distance, field] : scored) {
        if (closest.size() < 3 && distance <= std::max<std::size_t>(2, name.size() / 3)) {
            closest.push_back(field);
        }
    }
    return closest;
}

// Makes the objects and components of an expanded tree, then sets their fields once every
// reference target exists.
class TreeMaker {
public:
    // The total is at least 1, so the division in Advance never has a zero divisor.
    TreeMaker(const TypeRegistry& types, const StringTable& strings, SceneErrors& errors,
              const SceneBuilder::Progress& progress, std::size_t objects)
        : types_(types),
          strings_(strings),
          errors_(errors),
          progress_(progress),
          totalSteps_(std::max<std::size_t>(1, objects * 2)) {}

    // Recursive: an object gets its components first, then each child is made whole and handed
    // over to it. A missing name becomes "Object"; other values the description leaves out are not
    // set.
    std::unique_ptr<SceneObject> Make(const ObjectDescription& description) {
        auto object = std::make_unique<SceneObject>(description.name.value_or("Object"));
        if (description.tag) {
            object->SetTag(*description.tag);
        }
        if (description.active) {
            object->SetActive(*description.active);
        }
        if (description.position) {
            object->SetLocalPosition(*description.position);
        }
        if (description.rotation) {
            object->SetLocalRotation(QuatFromEulerDegrees(*description.rotation));
        }
        if (description.scale) {
            object->SetLocalScale(*description.scale);
        }
        for (const ComponentDescription& componentDescription : description.components) {
            AddComponent(componentDescription, *object);
        }
        Advance();
        for (const ObjectDescription& child : description.children) {
            object->AddChild(Make(child));
        }
        return object;
    }

    void SetFields(ReferenceResolver& resolver) {
        for (const Placed& placed : placed_) {
            SetFields(placed, resolver);
            Advance();
        }
    }

private:
    // Both pointers are borrowed: the component belongs to the tree being built, the description
    // to the expanded list in Build, so both must stay in place until SetFields is done.
    struct Placed {
        Component* component;
        const ComponentDescription* description;
    };

    void Error(const DescriptionSource& source, std::string message) {
        errors_.push_back(SceneError::At(source, std::move(message)));
    }

    void AddComponent(const ComponentDescription& description, SceneObject& object) {
        if (description.type.empty()) {
            return;  // reported by the parser
        }
        const TypeInfo* type = types_.Find(description.type);
        if (type == nullptr) {
            Error(description.source.Child("type"), "unknown component type \"" + description.type + "\"" +
                                                        Suggestion(types_.Closest(description.type)));
            return;
        }
        if (!type->create) {
            Error(description.source.Child("type"),
                  description.type + " is abstract; name one of its concrete types");
            return;
        }
        Component& component = object.AddComponent(*type);
        if (description.enabled) {
            component.SetEnabled(*description.enabled);
        }
        placed_.push_back(Placed{&component, &description});
    }

    void SetFields(const Placed& placed, ReferenceResolver& resolver) {
        Component& component = *placed.component;
        const TypeInfo& type = component.Type();
        FieldValueReader reader(resolver, strings_, component.Object());
        // Fields the file gave a value, sound or not: a required field with a broken value is
        // reported once, for its value.
        std::unordered_set<std::string_view> given;
        for (const FieldDescription& fieldDescription : placed.description->fields) {
            const FieldInfo* field = type.FindField(fieldDescription.name);
            if (field == nullptr) {
                Error(fieldDescription.source, "unknown field \"" + fieldDescription.name + "\" of " +
                                                   type.name +
                                                   Suggestion(ClosestFields(type, fieldDescription.name)));
                continue;
            }
            // Null and [] count as not given, so a required field with either is reported as not
            // set below; an empty string counts as given.
            const bool empty = fieldDescription.value.is_null() ||
                               (fieldDescription.value.is_array() && fieldDescription.value.empty());
            if (!empty) {
                given.insert(field->name);
            }
            FieldValue value;
            std::string error;
            // Stays -1 when the trouble is with the value as a whole; otherwise it is the index of
            // a list item and the error points there, so 2 gives the source of the third item.
            int item = -1;
            if (!reader.Read(*field, fieldDescription.value, value, error, item)) {
                Error(item < 0 ? fieldDescription.source
                               : fieldDescription.source.Item(static_cast<std::size_t>(item)),
                      error);
                continue;
            }
            // The setter answers with a message when it turns the value down; an empty string
            // means it was taken.
            if (std::string refused = field->set(component, value); !refused.empty()) {
                Error(fieldDescription.source, refused);
            }
        }
        for (const FieldInfo& field : type.fields) {
            if (field.required && !given.contains(field.name)) {
                Error(placed.description->source, "required field \"" + field.name + "\" of " + type.name +
                                                      " on " + component.Object().Path() + " is not set");
            }
        }
    }

    void Advance() {
        ++steps_;
        // Reports on every 512th step only, so a small scene may give nothing before the final 1.0
        // from Build. With 2048 objects, step 512 reports 512 / 4096 = 0.125.
        if (progress_ && steps_ % 512 == 0) {
            progress_(static_cast<float>(steps_) / static_cast<float>(totalSteps_));
        }
    }

    const TypeRegistry& types_;
    const StringTable& strings_;
    SceneErrors& errors_;
    const SceneBuilder::Progress& progress_;
    std::size_t totalSteps_;
    std::size_t steps_ = 0;
    std::vector<Placed> placed_;
};

// Counts all levels: two top objects, one of them with three children, give 2 + 3 = 5.
std::size_t CountObjects(const std::vector<ObjectDescription>& objects) {
    std::size_t count = objects.size();
    for (const ObjectDescription& object : objects) {
        count += CountObjects(object.children);
    }
    return count;
}

}  // namespace

BuiltScene SceneBuilder::Build(SceneDescription scene, const Progress& progress) const {
    BuiltScene built;
    PrefabExpander expander(prefabs_, limits_, built.errors);
    // Must outlive SetFields, which reads field descriptions out of this list through TreeMaker's
    // pointers.
    const std::vector<ObjectDescription> expanded = expander.Expand(std::move(scene.objects));
    if (expanded.empty() && !built.errors.empty()) {
        return built;  // over the object limit: nothing more is worth checking
    }
    built.objectCount = CountObjects(expanded);
    TreeMaker maker(types_, strings_, built.errors, progress, built.objectCount);
    built.objects.reserve(expanded.size());
    for (const ObjectDescription& object : expanded) {
        built.objects.push_back(maker.Make(object));
    }
    // Created after the last Make, because its name indexes are filled once and would miss objects
    // added later.
    ReferenceResolver resolver(built.objects, types_);
    maker.SetFields(resolver);
    if (progress) {
        progress(1.0f);
    }
    return built;
}

}  // namespace furrow
