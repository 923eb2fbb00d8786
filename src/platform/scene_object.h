#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"
#include "platform/type_builder.h"

namespace furrow {

class Scene;

// An object of a scene: name, tag, active flag, transform, components and children. Objects made
// with `std::make_unique<SceneObject>` are detached (no scene, nothing created) until a scene
// adopts them; templates and prefabs are detached trees. Inside a scene, objects are owned by
// their parent and destroyed through Scene::Destroy at the end of the frame.
class SceneObject {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself, every ancestor active, and in a scene.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Switching on creates and enables the components of the subtree (parents first); switching
    // off disables them (children first). Takes effect at once.
    void SetActive(bool active);

    // The scene this object lives in, or nullptr while detached.
    Scene* GetScene() const { return scene_; }
    // The parent object, or nullptr at the top of the scene (or of a detached tree).
    SceneObject* Parent() const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    SceneObject& Child(int index) const;
    int SiblingIndex() const;
    // Adds a child; in a live scene it comes to life at once (as if switched on).
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    SceneObject& CreateChild(std::string name);
    // The first child with that name, or nullptr.
    SceneObject* FindChild(std::string_view name) const;
    // A descendant by relative path of names ("pausePanel/ResumeButton"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    // Names from the top of the scene, joined with '/'.
    std::string Path() const;
    bool IsAncestorOf(const SceneObject& other) const;

    // Local pose relative to the parent.
    const Transform& LocalTransform() const { return local_; }
    void SetLocalPosition(Vec3 position) {
        local_.position = position;
        MarkPoseChanged();
    }
    void SetLocalRotation(Quat rotation) {
        local_.rotation = rotation;
        MarkPoseChanged();
    }
    void SetLocalScale(Vec3 scale) {
        local_.scale = scale;
        MarkPoseChanged();
    }
    Vec3 LocalPosition() const { return local_.position; }
    Quat LocalRotation() const { return local_.rotation; }
    Vec3 LocalScale() const { return local_.scale; }
    // World pose.
    glm::mat4 WorldMatrix() const;
    Vec3 Position() const;
    Quat Rotation() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    // The scene's pose clock (Scene::PoseClock) when this object's local pose last changed, 0 for
    // a change made while detached. The world pose of an object changed since a reader's clock
    // reading iff the stamp of the object or of an ancestor is above that reading.
    std::uint64_t PoseStamp() const { return poseStamp_; }

    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(TypeOf<T>()));
    }
    // Adds a component of a registered type; on an object active in the hierarchy it is created
    // and enabled at once.
    Component& AddComponent(const TypeInfo& type);
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component& ComponentAt(int index) const;
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed != nullptr && !component->destroyed_) {
                return typed;
            }
        }
        return nullptr;
    }
    // First component of type T on this object or a descendant, depth first.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    Component* FindComponent(std::string_view typeName) const;

    // Survives scene loads. Only objects at the top of the scene can; a child is first moved to
    // the top, keeping its world pose.
    void KeepAcrossLoads();
    bool KeptAcrossLoads() const { return keptAcrossLoads_; }
    bool IsDestroyQueued() const { return destroyQueued_; }

    // A detached deep copy: name, tag, active flag, local pose, components with their registered
    // fields and enabled flags, children. References that point inside the original point at the
    // matching parts of the copy; other references are kept.
    std::unique_ptr<SceneObject> Clone() const;

    const std::shared_ptr<LifeAnchor>& Liveness() const { return anchor_; }

private:
    friend class Scene;

    void MarkPoseChanged();

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool keptAcrossLoads_ = false;
    bool destroyQueued_ = false;
    bool destroying_ = false;
    Transform local_;
    std::uint64_t poseStamp_ = 0;
    Scene* scene_ = nullptr;
    SceneObject* parent_ = nullptr;  // not owning; the parent owns this object
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<LifeAnchor> anchor_;
};

}  // namespace furrow
