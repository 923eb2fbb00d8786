#pragma once

// Internal to the physics and vehicle folders: the only header that includes Bullet. Game code
// reaches physics through PhysicsWorld and the components, which show no Bullet type.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/collider_shape.h"
#include "platform/physics/raycast_wheel.h"
#include "platform/physics/rigidbody_constraints.h"
#include "platform/physics/sweep_hit.h"
#include "platform/physics/touch_pair.h"

namespace furrow {

class BulletVehicle;
class Collider;
class Log;
class Rigidbody;
class SceneObject;

// The Bullet dynamics world and the Bullet objects behind the registered colliders and bodies.
// Ids come from PhysicsWorld; maps by id keep every walk over them in joining order, so the
// world is built and stepped the same way in every run.
class BulletWorld {
public:
    explicit BulletWorld(Log& log);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    void AddCollider(std::uint64_t id, Collider& collider);
    void RemoveCollider(std::uint64_t id);
    void AddBody(std::uint64_t id, Rigidbody& body);
    void RemoveBody(std::uint64_t id);

    // Poses in from the scene, one simulation step of exactly `seconds`, poses out.
    void Step(double seconds);
    // Pairs that touch after the step, sorted.
    std::vector<TouchPair> CollectTouches() const;

    Collider* FindCollider(std::uint64_t id) const;
    // The body a collider moves with, or nullptr for a static collider.
    Rigidbody* OwnerOf(std::uint64_t colliderId) const;

    btRigidBody* FindRigid(std::uint64_t bodyId) const;
    void ApplyConstraints(std::uint64_t bodyId);

    std::optional<SweepHit> SweepCapsule(float radius, float height, Vec3 from, Vec3 to,
                                         std::uint64_t ignoreBody) const;
    std::optional<SweepHit> Raycast(Vec3 from, Vec3 to, std::uint64_t ignoreBody) const;

    // Vehicles ride on a registered body; they go when the body goes.
    bool AddVehicle(std::uint64_t vehicleId, std::uint64_t bodyId, const std::vector<RaycastWheel>& wheels);
    void RemoveVehicle(std::uint64_t vehicleId);
    BulletVehicle* FindVehicle(std::uint64_t vehicleId) const;

    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t BodyCount() const { return bodies_.size(); }

private:
    // The fields of a collider the Bullet objects were built from; game code may change them on a
    // live collider, and the next step rebuilds what changed.
    struct ColliderSetup {
        ColliderShape shape;
        Vec3 center{0, 0, 0};
        bool trigger = false;

        friend bool operator==(const ColliderSetup&, const ColliderSetup&) = default;
    };
    struct BodySetup {
        float mass = 0;
        bool isKinematic = false;
        bool useGravity = true;
        RigidbodyConstraints constraints = RigidbodyConstraints::None;
        Vec3 centerOfMass{0, 0, 0};
        float linearDamping = 0;
        float angularDamping = 0;

        friend bool operator==(const BodySetup&, const BodySetup&) = default;
    };
    struct ColliderEntry {
        std::uint64_t id = 0;
        Collider* collider = nullptr;
        ColliderSetup setup;
        bool trigger = false;
        std::uint64_t owner = 0;  // body id, 0 for a static collider
        Vec3 scale{1, 1, 1};
        std::unique_ptr<btCollisionShape> btShape;
        std::unique_ptr<btCollisionObject> object;  // null while it is a part of its body's shape
        std::uint64_t syncedStamp = 0;
    };
    struct BodyEntry {
        std::uint64_t id = 0;
        Rigidbody* body = nullptr;
        BodySetup setup;
        std::unique_ptr<btCompoundShape> compound;
        btEmptyShape empty;  // the shape of a body without solid colliders
        std::unique_ptr<btRigidBody> rigid;
        std::vector<std::uint64_t> parts;  // collider ids by child index of the compound
        std::uint64_t syncedStamp = 0;
    };

    static ColliderSetup SetupOf(const Collider& collider);
    static BodySetup SetupOf(const Rigidbody& body);
    std::uint64_t ResolveOwner(const Collider& collider) const;
    void Attach(ColliderEntry& entry);
    void Detach(ColliderEntry& entry);
    void RebuildBody(BodyEntry& body);
    void SyncIn();
    void SyncOut();
    std::uint64_t ColliderAt(const btCollisionObject& object, int childIndex) const;
    std::unique_ptr<btCollisionShape> MakeShape(const ColliderEntry& entry) const;
    static btTransform ColliderFrame(const ColliderEntry& entry);
    static btTransform BodyFrame(const Rigidbody& body);

    Log& log_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::map<std::uint64_t, ColliderEntry> colliders_;
    std::map<std::uint64_t, BodyEntry> bodies_;
    std::map<std::uint64_t, std::unique_ptr<BulletVehicle>> vehicles_;
};

}  // namespace furrow
