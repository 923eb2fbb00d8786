/*
 * Gives a behaviour its way into the engine: time, log, routines, delayed calls, copying and
 * destroying are all reached through the scene of the owning object, so these calls throw
 * std::logic_error while there is none. Enabling changes only a flag until the component is
 * created and its object active; from then on the scene carries out the switch. The default phase
 * callbacks do no work except to mark their phase as unused.
 */
#include "platform/component.h"

#include <stdexcept>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/type_info.h"

namespace furrow {

Component::Component() : anchor_(std::make_shared<LifeAnchor>(LifeAnchor{this})) {}

Component::~Component() {
    // The anchor is shared and can outlive the component; clearing its target shows whoever still
    // holds it that the component is gone.
    anchor_->target = nullptr;
}

std::string Component::Path() const {
    std::string path = object_ != nullptr ? object_->Path() : std::string("(no object)");
    return path + ":" + (type_ != nullptr ? type_->name : std::string("Component"));
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Scene* scene = object_ != nullptr ? object_->GetScene() : nullptr;
    // The scene test has to come first, as it also covers a null object_, which the last test
    // dereferences.
    if (scene == nullptr || !created_ || destroyed_ || !object_->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        scene->EnableComponent(*this);
    } else {
        scene->DisableComponent(*this);
    }
}

Engine& Component::GetEngine() const {
    Scene* scene = object_ != nullptr ? object_->GetScene() : nullptr;
    if (scene == nullptr) {
        throw std::logic_error(Path() + " is not in a scene");
    }
    return scene->GetEngine();
}

Time& Component::GetTime() const {
    return GetEngine().GetTime();
}

Log& Component::GetLog() const {
    return GetEngine().GetLog();
}

RoutineHandle Component::StartRoutine(std::string name, Routine routine) {
    // Fetched before the live check, so a component outside a scene throws instead of returning an
    // empty handle.
    Engine& engine = GetEngine();
    if (!live_) {
        engine.GetLog().Warning("[engine] " + Path() + " cannot start routine " + name +
                                ": the component is not live");
        return {};
    }
    return engine.Routines().Start(*this, std::move(name), std::move(routine), engine.GetTime());
}

void Component::StopRoutine(RoutineHandle handle) {
    GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    return GetEngine().Routines().IsRunning(handle);
}

void Component::DelayedCall(std::string_view operation, double seconds) {
    Engine& engine = GetEngine();
    // Looked up now rather than when due, so a wrong name is logged at the call that used it.
    const OperationInfo* found = type_->FindOperation(operation);
    if (found == nullptr) {
        engine.GetLog().Error("[engine] " + Path() + " delayed call: " + type_->name +
                              " has no operation \"" + std::string(operation) + "\"");
        return;
    }
    // The queue invokes operations with an empty OperationArg, so one that expects a value is
    // refused here.
    if (found->arg != ArgKind::None) {
        engine.GetLog().Error("[engine] " + Path() + " delayed call: " + type_->name + "." + found->name +
                              " takes an argument");
        return;
    }
    // The due time is absolute: 2 seconds asked for at scaled time 10 is due at 12, and a time
    // scale of 0 holds it back.
    engine.DelayedCalls().Schedule(*this, *found, engine.GetTime().time + seconds);
}

void Component::CancelDelayedCalls() {
    GetEngine().DelayedCalls().CancelAll(*this);
}

SceneObject& Component::Instantiate(const SceneObject& original, Vec3 position, Quat rotation) {
    return GetEngine().GetScene().Instantiate(original, position, rotation);
}

void Component::Destroy(SceneObject& object) {
    GetEngine().GetScene().Destroy(object);
}

void Component::Destroy(Component& component) {
    GetEngine().GetScene().Destroy(component);
}

// An override must not call this version, since the flag would take the component off the phase's
// list.
void Component::OnPhysicsStep() {
    skipsPhysicsStep_ = true;
}
void Component::OnFrame() {
    skipsFrame_ = true;
}
void Component::OnAfterFrame() {
    skipsAfterFrame_ = true;
}
void Component::OnTriggerEnter(Collider&) {}
void Component::OnTriggerStay(Collider&) {}
void Component::OnTriggerExit(Collider&) {}
void Component::OnContactEnter(Collider&) {}
void Component::OnContactExit(Collider&) {}
void Component::OnAppPause(bool) {}

}  // namespace furrow
