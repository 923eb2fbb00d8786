#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace furrow {

class Collider;
class Engine;
class Log;
class SceneObject;
class TypeInfo;
struct Time;

// Base of every behaviour. The engine calls the lifecycle callbacks, and only the engine:
//   OnCreate      once, the first time the object is active in the hierarchy (also when the
//                 component itself is disabled); the place to set a static `instance`
//   OnEnable      each time it becomes live: created, enabled, object active in the hierarchy
//   OnStart       once, before its first OnFrame (in the start phase of a frame)
//   OnPhysicsStep every fixed step, OnFrame every frame, OnAfterFrame after all frames' work
//   OnTrigger*/OnContact*  from the physics world, to live components of the two objects
//   OnAppPause    when the application is paused or resumed
//   OnDisable     each time it stops being live; its routines end with it
//   OnDestroy     once, when it (or its object) is destroyed, if it was ever created
// docs/engine.md has the frame order and the rules for changing the tree inside callbacks.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object_; }
    const TypeInfo& Type() const { return *type_; }
    // "Canvas/pausePanel:Button": the object path and the type name.
    std::string Path() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Created, enabled and on an object active in the hierarchy: OnEnable has run, OnDisable not since.
    bool IsLive() const { return live_; }

    // The engine of the object's scene; throws std::logic_error on an object outside any scene.
    Engine& GetEngine() const;
    Time& GetTime() const;
    Log& GetLog() const;

    // Starts a routine owned by this component; its first step runs inside this call. A component
    // that is not live cannot start routines (logged, empty handle).
    RoutineHandle StartRoutine(std::string name, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Calls the registered operation `operation` (without argument) of this component after
    // `seconds` of scaled time. An unknown name is logged with the type and nothing is scheduled.
    void DelayedCall(std::string_view operation, double seconds);
    void CancelDelayedCalls();

    // A copy of `original` placed at the top of the scene with the given world pose.
    SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation);
    // Destroys at the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    const std::shared_ptr<LifeAnchor>& Liveness() const { return anchor_; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The defaults of these three tell the engine that the type does not use them, and the
    // component is taken off that phase's list after the first call.
    virtual void OnPhysicsStep();
    virtual void OnFrame();
    virtual void OnAfterFrame();
    virtual void OnTriggerEnter(Collider& other);
    virtual void OnTriggerStay(Collider& other);
    virtual void OnTriggerExit(Collider& other);
    virtual void OnContactEnter(Collider& other);
    virtual void OnContactExit(Collider& other);
    virtual void OnAppPause(bool paused);
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;
    friend class RoutineScheduler;
    friend class CallbackList;

    SceneObject* object_ = nullptr;  // the owner; set when added, never changes
    const TypeInfo* type_ = nullptr;
    std::shared_ptr<LifeAnchor> anchor_;

    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    // Set by the default phase callbacks: the type does not use that phase.
    bool skipsPhysicsStep_ = false;
    bool skipsFrame_ = false;
    bool skipsAfterFrame_ = false;

    int physicsSlot_ = -1;
    int frameSlot_ = -1;
    int afterFrameSlot_ = -1;
    int routineCount_ = 0;
};

}  // namespace furrow
