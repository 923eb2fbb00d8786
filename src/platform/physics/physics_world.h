#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine_system.h"
#include "platform/math_types.h"
#include "platform/physics/raycast_wheel.h"
#include "platform/physics/sweep_hit.h"
#include "platform/physics/touch_tracker.h"

namespace furrow {

class BulletWorld;
class Collider;
class Log;
class Rigidbody;
class Scene;
class SceneObject;

// The physics of the scene, on Bullet. The engine calls FixedStep once per fixed step (0.02 s of
// scaled time), after the components' OnPhysicsStep; the world then
//   1. takes the fields changed on live colliders and bodies, and the poses of moved objects
//      (static colliders, kinematic bodies, triggers on bodies, dynamic bodies placed by game code),
//   2. steps the simulation once by exactly that step (no sub-steps of its own, so the same inputs
//      give the same world),
//   3. writes the poses of dynamic bodies back to their objects,
//   4. compares the touching pairs with the previous step's and sends, in this order, trigger
//      exits, trigger enters, trigger stays and contact enters, each in joining order of the
//      colliders. Stay starts in the step after the enter.
// Callbacks may enable, disable, spawn and destroy anything: the changes of a step are collected
// before any is sent, and each call checks again that both colliders are still in the world. A
// collider that leaves the world (disabled, object switched off or destroyed) takes its pairs with
// it and gets no exit.
class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Log& log);
    ~PhysicsWorld() override;

    void FixedStep(double seconds) override;

    // Called by the components as they become live and stop being live.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    Vec3 Velocity(const Rigidbody& body) const;
    Vec3 AngularVelocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, Vec3 velocity);
    void SetAngularVelocity(Rigidbody& body, Vec3 velocity);
    void AddForce(Rigidbody& body, Vec3 force);
    void ApplyConstraints(Rigidbody& body);

    // The first solid collider (never a trigger, never `ignore`'s shape) met by an upright capsule
    // moved from `from` to `to` (centres), or by a ray.
    std::optional<SweepHit> SweepCapsule(float radius, float height, Vec3 from, Vec3 to,
                                         const Rigidbody* ignore = nullptr) const;
    std::optional<SweepHit> Raycast(Vec3 from, Vec3 to, const Rigidbody* ignore = nullptr) const;

    // A raycast vehicle on a dynamic body in the world; 0 when that is not possible. The vehicle
    // goes with its body: when the body leaves the world, HasVehicle turns false.
    std::uint64_t AddVehicle(Rigidbody& body, const std::vector<RaycastWheel>& wheels);
    void RemoveVehicle(std::uint64_t vehicle);
    bool HasVehicle(std::uint64_t vehicle) const;
    // See BulletVehicle::Control.
    void ControlWheel(std::uint64_t vehicle, int wheel, float engineForce, float brakeImpulse,
                      float steering);
    WheelPose Wheel(std::uint64_t vehicle, int wheel) const;

    std::size_t ColliderCount() const;
    // Rigidbodies in the world.
    std::size_t BodyCount() const;
    // Pairs touching after the last step.
    std::size_t TouchCount() const { return touches_.Count(); }

private:
    void Dispatch(const TouchChanges& changes);
    using SceneSend = void (Scene::*)(SceneObject&, Collider&);
    void Send(const TouchPair& pair, SceneSend send);
    bool BothInWorld(const TouchPair& pair) const;
    void StartAfreshWhenEmpty();

    Log& log_;
    std::unique_ptr<BulletWorld> bullet_;
    TouchTracker touches_;
    std::uint64_t nextId_ = 1;
};

}  // namespace furrow
