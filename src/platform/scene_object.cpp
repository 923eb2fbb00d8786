/*
 * Implements the scene tree node: ownership of children and components, lookup by name and path,
 * world pose computed from local poses, and deep copying. While scene_ is null, changes just edit
 * this object's own data; once it is set, switching activity, adding children and adding
 * components are handed on to the Scene, which runs the lifecycle. World poses are not cached but
 * rebuilt by walking parent_ on each call, so a local change needs no propagation beyond a new
 * stamp. Cloning builds a detached tree in one pass and redirects its internal references in a
 * second.
 */
#include "platform/scene_object.h"

#include <stdexcept>
#include <unordered_map>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/scene.h"
#include "platform/type_info.h"

namespace furrow {

SceneObject::SceneObject(std::string name)
    : name_(std::move(name)), anchor_(std::make_shared<LifeAnchor>(LifeAnchor{this})) {}

SceneObject::~SceneObject() {
    // Cleared before the members go, so holders of the shared anchor already read null while
    // children and components are being destroyed.
    anchor_->target = nullptr;
    // Children and components go with their owner; the scene has already called their callbacks.
    children_.clear();
    components_.clear();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Detached objects keep just the flag.
    activeSelf_ = active;
    if (scene_ != nullptr) {
        scene_->RefreshActivity(*this);
    }
}

SceneObject* SceneObject::Parent() const {
    // Objects at the top have the hidden world object as parent_; it is reported as no parent, so
    // callers never receive it.
    if (parent_ == nullptr || (scene_ != nullptr && parent_ == scene_->world_.get())) {
        return nullptr;
    }
    return parent_;
}

SceneObject& SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw std::out_of_range(Path() + " has no child " + std::to_string(index) + " (it has " +
                                std::to_string(ChildCount()) + ")");
    }
    return *children_[static_cast<std::size_t>(index)];
}

// Scans the parent's children, so the cost grows with their number. Objects at the top of a scene
// get their place among the roots, since the raw parent_ is used; a detached root gives 0.
int SceneObject::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    for (int i = 0; i < parent_->ChildCount(); ++i) {
        if (parent_->children_[static_cast<std::size_t>(i)].get() == this) {
            return i;
        }
    }
    return 0;
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    if (scene_ != nullptr) {
        return scene_->Adopt(std::move(child), this);
    }
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

SceneObject& SceneObject::CreateChild(std::string name) { return AddChild(std::make_unique<SceneObject>(std::move(name))); }

// Children already being destroyed are skipped, so a living sibling of the same name is found
// instead.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name && !child->destroying_) {
            return child.get();
        }
    }
    return nullptr;
}

// Consumes one name per round: "a/b" looks up "a", then "b" below it. An empty path returns this
// object, and so "a/" gives the same result as "a".
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        current = current->FindChild(name);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    std::string path = name_;
    // Goes through Parent() rather than parent_, which keeps the hidden world object's name out of
    // the path.
    for (const SceneObject* up = Parent(); up != nullptr; up = up->Parent()) {
        path = up->name_ + "/" + path;
    }
    return path;
}

// An object is not its own ancestor. The walk uses raw parent_, so the hidden world object counts
// as an ancestor.
bool SceneObject::IsAncestorOf(const SceneObject& other) const {
    for (const SceneObject* up = other.parent_; up != nullptr; up = up->parent_) {
        if (up == this) {
            return true;
        }
    }
    return false;
}

glm::mat4 SceneObject::WorldMatrix() const {
    glm::mat4 matrix = local_.Matrix();
    for (const SceneObject* up = parent_; up != nullptr; up = up->parent_) {
        // Each ancestor multiplies from the left, so the innermost transform applies to a point
        // first.
        matrix = up->local_.Matrix() * matrix;
    }
    return matrix;
}

Vec3 SceneObject::Position() const {
    if (parent_ == nullptr) {
        return local_.position;
    }
    // The local position is expressed in the parent's space, so the parent's matrix is used, not
    // this object's own; w = 1 lets its translation take part.
    return Vec3(parent_->WorldMatrix() * glm::vec4(local_.position, 1.0f));
}

// Combines rotations alone, so scale anywhere in the chain has no influence.
Quat SceneObject::Rotation() const {
    Quat rotation = local_.rotation;
    for (const SceneObject* up = parent_; up != nullptr; up = up->parent_) {
        rotation = up->local_.rotation * rotation;
    }
    return rotation;
}

void SceneObject::SetPosition(Vec3 position) {
    if (parent_ == nullptr) {
        SetLocalPosition(position);
        return;
    }
    // Maps the world point back into the parent's space: with an unrotated, unscaled parent at
    // (10, 0, 0), world (12, 0, 0) is stored as (2, 0, 0). The parent's matrix must be invertible,
    // so no ancestor scale may be zero.
    SetLocalPosition(Vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(position, 1.0f)));
}

void SceneObject::SetRotation(Quat rotation) {
    // Since world = parent * local, the local rotation is inverse(parent) * world; the order of
    // the factors matters.
    SetLocalRotation(parent_ == nullptr ? rotation : glm::inverse(parent_->Rotation()) * rotation);
}

// The clock is incremented before it is stored, so a change inside a scene never gets 0, the stamp
// for detached changes.
void SceneObject::MarkPoseChanged() { poseStamp_ = scene_ != nullptr ? ++scene_->poseClock_ : 0; }

Vec3 SceneObject::Forward() const { return Rotation() * Vec3(0, 0, -1); }
Vec3 SceneObject::Right() const { return Rotation() * Vec3(1, 0, 0); }
Vec3 SceneObject::Up() const { return Rotation() * Vec3(0, 1, 0); }

Component& SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        throw std::logic_error("cannot add " + type.name + " to " + Path() + ": the type is abstract");
    }
    std::unique_ptr<Component> component = type.create();
    // Owner and type are set before the name binders and any lifecycle call see the component.
    component->object_ = this;
    component->type_ = &type;
    for (const FieldInfo& field : type.fields) {
        if (field.bindName) {
            field.bindName(*component);
        }
    }
    components_.push_back(std::move(component));
    Component& added = *components_.back();
    if (scene_ != nullptr && activeInHierarchy_) {
        scene_->CreateComponent(added);
        // The flags are read again because creation may have changed them, and live_ prevents
        // enabling a second time.
        if (added.enabled_ && activeInHierarchy_ && !added.live_) {
            scene_->EnableComponent(added);
        }
    }
    return added;
}

Component& SceneObject::ComponentAt(int index) const {
    if (index < 0 || index >= ComponentCount()) {
        throw std::out_of_range(Path() + " has no component " + std::to_string(index));
    }
    return *components_[static_cast<std::size_t>(index)];
}

// An exact type match on any component wins over a base match: with a derived component listed
// before one of the base type itself, asking for the base name returns the latter.
Component* SceneObject::FindComponent(std::string_view typeName) const {
    for (const auto& component : components_) {
        if (!component->destroyed_ && (component->type_->name == typeName)) {
            return component.get();
        }
    }
    for (const auto& component : components_) {
        if (component->destroyed_) {
            continue;
        }
        for (const TypeInfo* base : component->type_->bases) {
            if (base->name == typeName) {
                return component.get();
            }
        }
    }
    return nullptr;
}

void SceneObject::KeepAcrossLoads() {
    if (scene_ != nullptr && Parent() != nullptr) {
        scene_->SetParent(*this, nullptr);
    }
    keptAcrossLoads_ = true;
}

namespace {

// Links each original to its copy, so that references can be translated after the whole tree
// exists.
struct CloneMaps {
    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

std::unique_ptr<SceneObject> CloneShallowTree(const SceneObject& original, CloneMaps& maps) {
    auto copy = std::make_unique<SceneObject>(original.Name());
    copy->SetTag(original.Tag());
    if (!original.ActiveSelf()) {
        copy->SetActive(false);
    }
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());
    maps.objects[&original] = copy.get();
    for (int i = 0; i < original.ComponentCount(); ++i) {
        const Component& source = original.ComponentAt(i);
        // AddComponent throws for a type without a factory, so such components are left out of the
        // copy.
        if (!source.Type().create) {
            continue;
        }
        Component& target = copy->AddComponent(source.Type());
        // References are copied as they are and still point into the original here; their targets
        // may not have been cloned yet.
        for (const FieldInfo& field : source.Type().fields) {
            field.set(target, field.get(source));
        }
        target.SetEnabled(source.Enabled());
        maps.components[&source] = &target;
    }
    for (int i = 0; i < original.ChildCount(); ++i) {
        copy->AddChild(CloneShallowTree(original.Child(i), maps));
    }
    return copy;
}

// Changes a reference only if its target was cloned. Targets outside the tree are absent from the
// maps and stay as they are, as does null, which is never a key.
void Repoint(FieldScalar& scalar, const CloneMaps& maps) {
    if (auto* object = std::get_if<Ref<SceneObject>>(&scalar)) {
        if (auto found = maps.objects.find(object->Get()); found != maps.objects.end()) {
            *object = found->second;
        }
    } else if (auto* component = std::get_if<Ref<Component>>(&scalar)) {
        if (auto found = maps.components.find(component->Get()); found != maps.components.end()) {
            *component = found->second;
        }
    }
}

}  // namespace

std::unique_ptr<SceneObject> SceneObject::Clone() const {
    CloneMaps maps;
    std::unique_ptr<SceneObject> copy = CloneShallowTree(*this, maps);
    for (const auto& [source, target] : maps.components) {
        for (const FieldInfo& field : target->Type().fields) {
            if (field.kind != FieldKind::Object && field.kind != FieldKind::Component) {
                continue;
            }
            // The value is fetched, edited item by item and written back through the field's
            // accessors, so a field with several references has each one redirected.
            FieldValue value = field.get(*target);
            for (FieldScalar& item : value.items) {
                Repoint(item, maps);
            }
            field.set(*target, value);
        }
    }
    return copy;
}

}  // namespace furrow
