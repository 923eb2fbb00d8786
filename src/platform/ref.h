#pragma once

#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/missing_reference.h"

namespace furrow {

class Component;
class SceneObject;

// Shared by an object or component and every Ref to it; the engine clears `target` when the target
// is destroyed, which empties all Refs at once. `target` points at the SceneObject or at the
// Component base of a component.
struct LifeAnchor {
    void* target = nullptr;
};

// A checked handle to a scene object or a component. Empty when never set or when its target has
// been destroyed; using an empty Ref throws MissingReference with the field's name. Assigning keeps
// the field name of the destination, so a component's field reports its own name whatever it was
// assigned from. Names are string literals or names owned by a TypeInfo (they are not copied).
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(std::string_view fieldName) : field_(fieldName) {}
    Ref(std::nullptr_t) {}
    Ref(T& target) : anchor_(target.Liveness()) {}
    Ref(T* target) {
        if (target != nullptr) {
            anchor_ = target->Liveness();
        }
    }
    template <class U>
        requires std::convertible_to<U*, T*> && (!std::same_as<U, T>)
    Ref(const Ref<U>& other) : anchor_(other.anchor_), field_(other.field_) {}
    Ref(const Ref&) = default;
    Ref(Ref&&) noexcept = default;
    ~Ref() = default;

    Ref& operator=(const Ref& other) {
        anchor_ = other.anchor_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        anchor_ = std::move(other.anchor_);
        return *this;
    }
    Ref& operator=(T& target) {
        anchor_ = target.Liveness();
        return *this;
    }
    Ref& operator=(T* target) {
        anchor_ = target != nullptr ? target->Liveness() : nullptr;
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        anchor_.reset();
        return *this;
    }

    // The target, or nullptr when empty. Never throws.
    T* Get() const noexcept {
        if (!anchor_ || anchor_->target == nullptr) {
            return nullptr;
        }
        using Root = std::conditional_t<std::is_base_of_v<Component, T>, Component, SceneObject>;
        return static_cast<T*>(static_cast<Root*>(anchor_->target));
    }
    // The target; throws MissingReference when empty.
    T& Checked() const {
        if (T* target = Get()) {
            return *target;
        }
        throw MissingReference(field_);
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    std::string_view FieldName() const { return field_; }
    void SetFieldName(std::string_view name) { field_ = name; }

    // A Ref to the same target if it is a T, else an empty one (keeps this field name).
    template <class U>
    static Ref DynamicFrom(const Ref<U>& other) {
        Ref result;
        if (T* target = dynamic_cast<T*>(other.Get())) {
            result.anchor_ = other.anchor_;
        }
        return result;
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U>
    friend class Ref;

    std::shared_ptr<LifeAnchor> anchor_;
    std::string_view field_ = "reference";
};

}  // namespace furrow
