#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/callback_list.h"
#include "platform/scene_object.h"

namespace furrow {

class Collider;
class Engine;

// The live object tree and the lifecycle of its components. Objects at the top of the scene are
// the children of a hidden world object. Structural changes that destroy are deferred to fixed
// points (FlushDestroys at the end of each frame, and scene replacement); activation and
// deactivation take effect at once.
class Scene {
public:
    explicit Scene(Engine& engine);
    // Destroys every object, with OnDisable and OnDestroy, children first.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return engine_; }
    // The name of the active scene ("CareerMode"), set by the scene loader.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    SceneObject& CreateObject(std::string name);
    // Brings a detached tree into the scene, at the top or under `parent`, and to life.
    SceneObject& Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent = nullptr);
    // Brings several detached trees to the top of the scene at once, as one part: every component
    // of all of them is created before any is enabled (a scene load).
    void AdoptAll(std::vector<std::unique_ptr<SceneObject>> objects);
    // A copy of `original` at the top of the scene (or under `parent`) with the given world pose.
    SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    // Moves a live object under another parent (nullptr: the top), keeping its world pose.
    void SetParent(SceneObject& object, SceneObject* parent);

    int RootCount() const { return world_->ChildCount(); }
    SceneObject& Root(int index) const { return world_->Child(index); }
    // By path from the top ("Canvas/pausePanel"); a path starting with "**/" starts at the unique
    // object of that name anywhere. nullptr when nothing (or, for "**/", more than one) matches.
    SceneObject* Find(std::string_view path) const;
    std::vector<SceneObject*> FindAllNamed(std::string_view name) const;
    std::vector<SceneObject*> FindAllTagged(std::string_view tag) const;

    // Deferred to the end of the frame. Destroying an object destroys its subtree.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void FlushDestroys();
    // Destroys, at once, every object at the top not kept across loads (a scene replacement).
    void DestroyAllExceptKept();

    void BroadcastAppPause(bool paused);
    // Trigger and contact callbacks to the live components of `object`.
    void SendTriggerEnter(SceneObject& object, Collider& other);
    void SendTriggerStay(SceneObject& object, Collider& other);
    void SendTriggerExit(SceneObject& object, Collider& other);
    void SendContactEnter(SceneObject& object, Collider& other);
    void SendContactExit(SceneObject& object, Collider& other);

    // Frame phases, called by Engine::Tick.
    void RunPhysicsStep();
    void RunStarts();
    void RunFrame();
    void RunAfterFrame();

    // Counts every change of a local pose in this scene; see SceneObject::PoseStamp.
    std::uint64_t PoseClock() const { return poseClock_; }

    // Counts for tests and benchmarks.
    std::size_t FrameListSize() const { return frameList_.Size(); }

private:
    friend class SceneObject;
    friend class Component;

    void AttachTree(SceneObject& object);
    void RefreshActivity(SceneObject& top);
    void RefreshActivity(const std::vector<SceneObject*>& tops);
    void CreateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void RemoveFromPhases(Component& component);
    template <class F>
    void SendToLive(SceneObject& object, const char* callback, F&& call);

    Engine& engine_;
    std::string name_;
    std::unique_ptr<SceneObject> world_;
    CallbackList physicsList_;
    CallbackList frameList_;
    CallbackList afterFrameList_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::uint64_t poseClock_ = 0;
};

}  // namespace furrow
