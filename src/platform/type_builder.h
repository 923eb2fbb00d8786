/*
 * Turns pointers to data members and member functions into type-erased accessors, so that code
 * holding only a Component and a name can read, write and call them. TypeOf builds one TypeInfo
 * per type: it fills in the name and the factory, then hands a TypeBuilder to T::Describe, which
 * appends to that TypeInfo. The traits in field_detail pick kinds and conversions at compile time,
 * and the stored lambdas apply them at run time. Those lambdas cast the Component without a check,
 * so they must be given an object of the described type or of one derived from it.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/type_info.h"

namespace furrow {

class SceneObject;

// Declared ahead of its definition because ComponentTarget takes its address and
// TypeBuilder::Extends calls it.
template <class T>
const TypeInfo& TypeOf();

namespace field_detail {

template <class M>
struct ScalarTraits;  // no definition: a member of an unsupported type fails to compile here

template <>
struct ScalarTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
};
template <>
struct ScalarTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
};
template <>
struct ScalarTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
};
template <>
struct ScalarTraits<std::string> {
    static constexpr FieldKind kind = FieldKind::String;
};
template <>
struct ScalarTraits<Vec2> {
    static constexpr FieldKind kind = FieldKind::Vec2;
};
template <>
struct ScalarTraits<Vec3> {
    static constexpr FieldKind kind = FieldKind::Vec3;
};
template <>
struct ScalarTraits<Color> {
    static constexpr FieldKind kind = FieldKind::Color;
};
template <>
struct ScalarTraits<Ref<SceneObject>> {
    static constexpr FieldKind kind = FieldKind::Object;
};
// The full specialisation for Ref<SceneObject> wins over this one, so only references to other
// classes get the kind Component.
template <class C>
struct ScalarTraits<Ref<C>> {
    static constexpr FieldKind kind = FieldKind::Component;
};

// An enum needs no ScalarTraits of its own: it has the kind Int and travels as its numeric value.
template <class M>
constexpr FieldKind KindOf() {
    if constexpr (std::is_enum_v<M>) {
        return FieldKind::Int;
    } else {
        return ScalarTraits<M>::kind;
    }
}

template <class M>
FieldScalar ToScalar(const M& value) {
    if constexpr (std::is_enum_v<M>) {
        return static_cast<int>(value);
    } else if constexpr (KindOf<M>() == FieldKind::Component) {
        // Widened to Ref<Component>, so one scalar type carries references to every component
        // class; FromScalar narrows it again.
        return Ref<Component>(value);
    } else {
        return value;
    }
}

// Stores `scalar` into `out`; returns what went wrong, or an empty text.
template <class M>
std::string FromScalar(const FieldScalar& scalar, M& out, std::string_view fieldName) {
    if constexpr (std::is_enum_v<M>) {
        const int* value = std::get_if<int>(&scalar);
        if (value == nullptr) {
            return "expected int";
        }
        out = static_cast<M>(*value);
    } else if constexpr (KindOf<M>() == FieldKind::Component) {
        const Ref<Component>* ref = std::get_if<Ref<Component>>(&scalar);
        if (ref == nullptr) {
            return "expected component reference";
        }
        // An empty reference is a legal value and empties the member. Only a reference that was
        // set and came out empty from the conversion to M is a type mismatch.
        M typed = M::DynamicFrom(*ref);
        if (*ref && !typed) {
            const Component& found = *ref->Get();
            return "expected a " +
                   PlainTypeName(typeid(typename std::remove_cvref_t<decltype(*typed.Get())>)) +
                   ", found a " + PlainTypeName(typeid(found));
        }
        // Assigned first and named second, so the member ends up with this field's name whatever
        // name the assigned reference carried.
        out = typed;
        out.SetFieldName(fieldName);
    } else {
        // get_if matches the exact type and converts nothing, so an int offered to a float member
        // is refused here.
        const M* value = std::get_if<M>(&scalar);
        if (value == nullptr) {
            return "expected " + std::string(FieldKindName(KindOf<M>()));
        }
        out = *value;
        if constexpr (KindOf<M>() == FieldKind::Object) {
            out.SetFieldName(fieldName);
        }
    }
    return {};
}

// Splits a member type into its element type and a list flag: int gives int and false,
// std::vector<int> gives int and true. A vector of vectors has a vector as its Scalar, for which
// ScalarTraits has no definition, so it does not compile.
template <class M>
struct MemberTraits {
    using Scalar = M;
    static constexpr bool isList = false;
};
template <class M>
struct MemberTraits<std::vector<M>> {
    using Scalar = M;
    static constexpr bool isList = true;
};

template <class M>
struct ComponentTarget {
    static constexpr auto type = nullptr;
};
// Keeps the address of TypeOf<C> instead of calling it. A call would build C's TypeInfo while
// another type is still being described, and two types that refer to each other would then
// re-enter a static initialiser that is still running.
template <class C>
requires(!std::is_same_v<C, SceneObject>) struct ComponentTarget<Ref<C>> {
    static constexpr auto type = &TypeOf<C>;
};

// Maps a parameter type to its ArgKind and to the type read from the OperationArg. An operation
// with any other parameter type does not compile.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    using Stored = int;
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    using Stored = float;
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    using Stored = std::string;
};
template <>
struct ArgTraits<Ref<SceneObject>> {
    static constexpr ArgKind kind = ArgKind::Object;
    using Stored = Ref<SceneObject>;
};

}  // namespace field_detail

// Registers the fields and operations of component type T. Each component type has
//     static void Describe(TypeBuilder<T>& type);
// listing its scene fields in declared order and the operations that buttons, delayed calls and
// scripts may call by name:
//     type.Field("fuelBar", &FuelSystem::fuelBar).Required();
//     type.Operation("Refuel", &FuelSystem::Refuel);
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Includes the fields and operations of a described base type.
    template <class B>
    requires std::is_base_of_v<B, T> TypeBuilder& Extends() {
        // TypeOf completes the base's description before it is copied. The copies let FindField
        // and FindOperation search a single list without visiting the bases. Since those return
        // the first match, an inherited entry wins over a later one of the same name when Extends
        // is called first.
        const TypeInfo& base = TypeOf<B>();
        info_.bases.push_back(&base);
        info_.fields.insert(info_.fields.end(), base.fields.begin(), base.fields.end());
        info_.operations.insert(info_.operations.end(), base.operations.begin(), base.operations.end());
        return *this;
    }

    // C is deduced separately from T because a pointer to an inherited member has the type of the
    // class that declares it.
    template <class M, class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Field(std::string name, M C::*member) {
        using Traits = field_detail::MemberTraits<M>;
        using Scalar = typename Traits::Scalar;
        FieldInfo field;
        field.name = std::move(name);
        field.kind = field_detail::KindOf<Scalar>();
        field.isList = Traits::isList;
        // Uses the element type, so a list of component references records its target type just as
        // a single reference does.
        field.componentType = field_detail::ComponentTarget<Scalar>::type;
        field.get = [member](const Component& component) {
            const M& value = static_cast<const T&>(component).*member;
            if constexpr (Traits::isList) {
                std::vector<FieldScalar> items;
                items.reserve(value.size());
                for (const Scalar& item : value) {
                    items.push_back(field_detail::ToScalar(item));
                }
                return FieldValue::List(std::move(items));
            } else {
                return FieldValue::Scalar(field_detail::ToScalar(value));
            }
        };
        // Refs keep a view of their field's name for MissingReference; the text lives with the
        // accessors, which live as long as the TypeInfo (the whole program).
        auto stableName = std::make_shared<const std::string>(field.name);
        // Only single references get bindName, which names a member without setting it. References
        // inside a list are named by FromScalar when the list is set.
        if constexpr (!Traits::isList && (field_detail::KindOf<Scalar>() == FieldKind::Object ||
                                          field_detail::KindOf<Scalar>() == FieldKind::Component)) {
            field.bindName = [member, stableName](Component& component) {
                (static_cast<T&>(component).*member).SetFieldName(*stableName);
            };
        }
        field.set = [member, stableName](Component& component, const FieldValue& value) -> std::string {
            std::string_view fieldName = *stableName;
            M& target = static_cast<T&>(component).*member;
            if (value.isList != Traits::isList) {
                return Traits::isList ? "expected a list" : "expected a single value, not a list";
            }
            if constexpr (Traits::isList) {
                // The new list is built aside and moved in only when every item has converted, so
                // a bad item leaves the member as it was. With three items and a fault in the
                // last, the error starts with "item 2: ".
                M items(value.items.size());
                for (std::size_t i = 0; i < value.items.size(); ++i) {
                    if (std::string error = field_detail::FromScalar(value.items[i], items[i], fieldName);
                        !error.empty()) {
                        return "item " + std::to_string(i) + ": " + error;
                    }
                }
                target = std::move(items);
                return {};
            } else {
                // A single value also travels in `items`, as its one element, so both zero and
                // several elements are refused.
                if (value.items.size() != 1) {
                    return "expected one value";
                }
                return field_detail::FromScalar(value.items[0], target, fieldName);
            }
        };
        info_.fields.push_back(std::move(field));
        return *this;
    }

    // Marks the last registered field as one the scene must set.
    TypeBuilder& Required() {
        // Acts on the last entry of the list, so it must directly follow the Field call it belongs
        // to. With no field registered, back() on the empty vector is undefined behaviour.
        info_.fields.back().required = true;
        return *this;
    }

    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, void (C::*function)()) {
        info_.operations.push_back(
            {std::move(name), ArgKind::None, [function](Component& component, const OperationArg&) {
                 (static_cast<T&>(component).*function)();
             }});
        return *this;
    }

    // References and const are stripped from A to choose the traits, so a function taking const
    // std::string& is registered as a String operation. The caller must fill the argument
    // according to the operation's ArgKind: std::get throws std::bad_variant_access when it holds
    // another type.
    template <class C, class A>
    requires std::is_base_of_v<C, T> TypeBuilder& Operation(std::string name, void (C::*function)(A)) {
        using Traits = field_detail::ArgTraits<std::remove_cvref_t<A>>;
        info_.operations.push_back(
            {std::move(name), Traits::kind, [function](Component& component, const OperationArg& arg) {
                 (static_cast<T&>(component).*function)(std::get<typename Traits::Stored>(arg));
             }});
        return *this;
    }

private:
    TypeInfo& info_;
};

// The TypeInfo of component type T, built on first use from T::Describe (a type without a
// Describe has no fields or operations). Immutable metadata, like a vtable.
template <class T>
const TypeInfo& TypeOf() {
    // A function-local static is initialised once, even with several threads calling. Its address
    // serves as the type's identity: IsA and TypeRegistry::Add compare addresses, not names.
    static const TypeInfo info = [] {
        TypeInfo built;
        built.name = PlainTypeName(typeid(T));
        // make_unique would not compile for an abstract class, so `create` stays empty and must be
        // tested before it is called.
        if constexpr (!std::is_abstract_v<T>) {
            built.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        TypeBuilder<T> builder(built);
        // A Describe inherited from a base takes that base's TypeBuilder and does not match here,
        // so a derived type needs its own Describe that calls Extends to get the base's fields.
        if constexpr (requires { T::Describe(builder); }) {
            T::Describe(builder);
        }
        return built;
    }();
    return info;
}

}  // namespace furrow
