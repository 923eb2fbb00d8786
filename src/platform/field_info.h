#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math_types.h"
#include "platform/ref.h"

namespace furrow {

class TypeInfo;

// What a registered field holds. Enums are stored as Int; lists are std::vector of one kind.
enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, Object, Component };

std::string_view FieldKindName(FieldKind kind);

using FieldScalar = std::variant<bool, int, float, std::string, Vec2, Vec3, Color, Ref<SceneObject>, Ref<Component>>;

// A field's value: one scalar, or the items of a list field.
struct FieldValue {
    bool isList = false;
    std::vector<FieldScalar> items;

    static FieldValue Scalar(FieldScalar value) { return FieldValue{false, {std::move(value)}}; }
    static FieldValue List(std::vector<FieldScalar> values) { return FieldValue{true, std::move(values)}; }
};

// One field of a component type, registered once in its Describe.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    bool isList = false;
    // A required reference must be set by the scene; the loader reports it when left empty.
    bool required = false;
    // For Component fields: the component type the field accepts (called lazily, since types may
    // refer to each other).
    const TypeInfo& (*componentType)() = nullptr;

    std::function<FieldValue(const Component&)> get;
    // Returns an empty text on success, else what went wrong (wrong kind, wrong component type).
    std::function<std::string(Component&, const FieldValue&)> set;
    // For single reference fields: gives the component's Ref the field's name (done when the
    // component is added to an object).
    std::function<void(Component&)> bindName;
};

}  // namespace furrow
