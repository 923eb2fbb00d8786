/*
 * Mirrors scene colliders and rigid bodies into a Bullet world and carries poses both ways. A
 * solid collider below a body becomes a child of that body's compound shape; other colliders get a
 * collision object of their own. Step copies changed setups and poses in, advances Bullet once and
 * writes the poses of dynamic bodies back to the scene. Stored setups and pose stamps decide what
 * is rebuilt or moved, so code that places an object must also refresh them. Touches are read from
 * Bullet's contact manifolds, and sweeps, rays and vehicles work on the same world.
 */
#include "platform/physics/bullet_world.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_vehicle.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace furrow {

namespace {

constexpr float kGravity = 9.81f;
// Solids closer than this (metres) touch; Bullet keeps contact points a little beyond touching.
constexpr float kContactSlop = 0.01f;
// Bullet's user index on a collision object says what its user pointer is.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;
constexpr int kMovingGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
// Static colliders never meet each other: a field of crop triggers costs nothing until the
// tractor drives into it.
constexpr int kStaticMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;

// The newest pose change of the object or any ancestor (see SceneObject::PoseStamp).
std::uint64_t ChainStamp(const SceneObject& object) {
    // Taking the largest stamp makes a parent's move count as the child's: stamps of 3 on the
    // object, 7 on its parent and 5 on the root give 7.
    std::uint64_t stamp = 0;
    for (const SceneObject* up = &object; up != nullptr; up = up->Parent()) {
        stamp = std::max(stamp, up->PoseStamp());
    }
    return stamp;
}

// Stored as the synced mark once a pose is copied; a ChainStamp above it later means the object
// has moved since. Without a scene the mark is 0, so any stamp above 0 counts as a move.
std::uint64_t ClockOf(const SceneObject& object) {
    return object.GetScene() != nullptr ? object.GetScene()->PoseClock() : 0;
}

// The lengths of the matrix's basis columns give the scale along each axis, ancestors included.
// Signs are lost: a mirrored axis of -2 reads as 2.
Vec3 LossyScale(const glm::mat4& world) {
    return {glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))};
}

Vec3 ScaleOf(const SceneObject& object) {
    return LossyScale(object.WorldMatrix());
}

// Sweeps and rays stop at solids only: never at triggers, never at the mover's own body.
bool BlocksMovement(const btCollisionObject& object, const btCollisionObject* self) {
    // A null self equals no object's address, so then every solid blocks.
    return &object != self && object.hasContactResponse();
}

// Finds the nearest solid a swept shape runs into. It filters twice: whole objects in
// needsCollision, then single contacts by their normal in addSingleResult.
class SolidSweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SolidSweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!BlocksMovement(*static_cast<const btCollisionObject*>(proxy->m_clientObject), self_)) {
            return false;
        }
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        // The motion is in world space, so a local normal is first turned by the hit object's
        // basis.
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // A surface the shape moves away from (or along) does not stop it; this lets a mover that
        // starts in touch with a wall walk off it.
        if (normal.dot(motion_) >= 0) {
            // The base class is not called, so the closest fraction stays as it was and a farther
            // surface can still be the hit. Moving along (1, 0, 0) off a wall with normal (1, 0,
            // 0) gives a dot product of 1, and the wall is passed over.
            return 1;
        }
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_;
    btVector3 motion_;
};

// The ray version filters by object only; it does not discard surfaces by the direction of their
// normal.
class SolidRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!BlocksMovement(*static_cast<const btCollisionObject*>(proxy->m_clientObject), self_)) {
            return false;
        }
        return ClosestRayResultCallback::needsCollision(proxy);
    }

private:
    const btCollisionObject* self_;
};

}  // namespace

// Bullet's default pools hold 4096 contact manifolds and collision algorithms, 4 MB at every start.
// A farm level has a few moving bodies among static colliders that never pair with each other, so
// a tenth of that is plenty; a full pool falls back to the heap.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// The world keeps plain pointers to the configuration, dispatcher, broadphase and solver, so all
// four must exist before it and outlive it.
BulletWorld::BulletWorld(Log& log)
    : log_(log),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(btVector3(0, -kGravity, 0));
    // Only moving objects get their bounds refreshed each step; static ones when they are moved.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() {
    // Vehicles go first: their destructors take an action out of the world and so need it alive.
    vehicles_.clear();
    for (auto& [id, entry] : colliders_) {
        // A solid part of a body has no object of its own; it leaves the world with the body's
        // compound.
        if (entry.object) {
            world_->removeCollisionObject(entry.object.get());
        }
    }
    for (auto& [id, body] : bodies_) {
        world_->removeRigidBody(body.rigid.get());
    }
}

// Both the component and the map entry are kept by address, the entry as Bullet's user pointer, so
// neither may move or die before RemoveCollider. Id 0 must not be used, since lookups return it
// for "no collider".
void BulletWorld::AddCollider(std::uint64_t id, Collider& collider) {
    ColliderEntry& entry = colliders_[id];
    entry.id = id;
    entry.collider = &collider;
    Attach(entry);
}

void BulletWorld::RemoveCollider(std::uint64_t id) {
    auto found = colliders_.find(id);
    if (found == colliders_.end()) {
        return;
    }
    // Bullet must let go of the shape before the entry that owns it is erased.
    Detach(found->second);
    colliders_.erase(found);
}

void BulletWorld::AddBody(std::uint64_t id, Rigidbody& body) {
    BodyEntry& entry = bodies_[id];
    entry.id = id;
    entry.body = &body;
    // Mass 1 and the empty shape are placeholders that RebuildBody replaces. There is no motion
    // state, so poses pass only through the explicit transform calls here.
    entry.rigid =
        std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &entry.empty));
    entry.rigid->setUserIndex(kBodyObject);
    entry.rigid->setUserPointer(&entry);
    RebuildBody(entry);
    // Colliders already in the world below this body now move with it.
    const SceneObject& top = body.Object();
    for (auto& [colliderId, collider] : colliders_) {
        const SceneObject& object = collider.collider->Object();
        if (&object != &top && !top.IsAncestorOf(object)) {
            continue;
        }
        // ResolveOwner leaves out colliders that have a nearer body. It also reads InWorld and
        // PhysicsId from the component, so the body must report both before it is added or it
        // gains no colliders. Detach and Attach change entries but add or remove no map keys,
        // which keeps this loop valid.
        if (collider.owner != id && ResolveOwner(*collider.collider) == id) {
            Detach(collider);
            Attach(collider);
        }
    }
}

void BulletWorld::RemoveBody(std::uint64_t id) {
    auto found = bodies_.find(id);
    if (found == bodies_.end()) {
        return;
    }
    // A vehicle refers to the rigid body directly, so it has to go before the body does.
    std::erase_if(vehicles_, [&](const auto& item) { return item.second->BodyId() == id; });
    world_->removeRigidBody(found->second.rigid.get());
    std::vector<std::uint64_t> owned;
    for (auto& [colliderId, collider] : colliders_) {
        if (collider.owner != id) {
            continue;
        }
        // An owned trigger has its own kinematic object, which Attach will make again with flags
        // for its new owner. A solid part has none, only a shape inside the compound.
        if (collider.object) {
            world_->removeCollisionObject(collider.object.get());
            collider.object.reset();
        }
        collider.owner = 0;
        owned.push_back(colliderId);
    }
    // The body leaves the map first, so that its colliders find the next body up (or none).
    bodies_.erase(found);
    for (std::uint64_t colliderId : owned) {
        Attach(colliders_.at(colliderId));
    }
}

// Walks from the collider's object towards the root and takes the nearest body; 0 means static. A
// plane is never owned, because Bullet's plane shape is infinite and meant for static objects.
std::uint64_t BulletWorld::ResolveOwner(const Collider& collider) const {
    if (collider.Shape().kind == ColliderShape::Kind::Plane) {
        return 0;
    }
    for (const SceneObject* object = &collider.Object(); object != nullptr; object = object->Parent()) {
        // The first body that reports InWorld settles the answer, even if it is not in bodies_, in
        // which case the result is 0. A body being removed must therefore already report false for
        // its colliders to pass to one higher up.
        if (const Rigidbody* body = object->GetComponent<Rigidbody>(); body != nullptr && body->InWorld()) {
            return bodies_.contains(body->PhysicsId()) ? body->PhysicsId() : 0;
        }
    }
    return 0;
}

// Copies the fields the Bullet side is built from. SyncIn compares the copy with the live
// component, so a field left out here could change without being noticed.
BulletWorld::ColliderSetup BulletWorld::SetupOf(const Collider& collider) {
    return ColliderSetup{collider.Shape(), collider.center, collider.isTrigger};
}

// A difference in any of these, even damping alone, makes SyncIn rebuild the whole body.
BulletWorld::BodySetup BulletWorld::SetupOf(const Rigidbody& body) {
    return BodySetup{body.mass,         body.isKinematic,   body.useGravity,    body.constraints,
                     body.centerOfMass, body.linearDamping, body.angularDamping};
}

// Picks one of two forms. An owned solid joins its body's compound and has no collision object; a
// trigger or an unowned solid gets one, static without an owner and kinematic with one. Setup and
// scale must be stored before MakeShape and ColliderFrame, which read them from the entry.
void BulletWorld::Attach(ColliderEntry& entry) {
    entry.setup = SetupOf(*entry.collider);
    entry.trigger = entry.setup.trigger;
    entry.owner = ResolveOwner(*entry.collider);
    const SceneObject& object = entry.collider->Object();
    entry.scale = ScaleOf(object);
    entry.btShape = MakeShape(entry);
    entry.syncedStamp = ClockOf(object);
    if (entry.owner != 0 && !entry.trigger) {
        BodyEntry& body = bodies_.at(entry.owner);
        // Parts stay sorted by id, so the order of the compound's children does not depend on the
        // order of adding: 5 put into {2, 9} gives {2, 5, 9}.
        body.parts.insert(std::lower_bound(body.parts.begin(), body.parts.end(), entry.id), entry.id);
        RebuildBody(body);
        return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.btShape.get());
    entry.object->setUserIndex(kColliderObject);
    entry.object->setUserPointer(&entry);
    entry.object->setWorldTransform(ColliderFrame(entry));
    int flags =
        entry.owner == 0 ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (entry.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    entry.object->setCollisionFlags(flags);
    if (entry.owner == 0) {
        // Static objects never wake; the moving side of every pair keeps the pair alive.
        entry.object->setActivationState(ISLAND_SLEEPING);
        world_->addCollisionObject(entry.object.get(), kStaticGroup, kStaticMask);
    } else {
        // Bullet skips a pair when neither side is active. Staying awake lets a body's trigger
        // still meet static colliders, which are left asleep.
        entry.object->setActivationState(DISABLE_DEACTIVATION);
        world_->addCollisionObject(entry.object.get(), kMovingGroup, btBroadphaseProxy::AllFilter);
    }
}

// Undoes whichever form Attach chose. For a part, the body is rebuilt before the shape is freed,
// because the old compound still points at that shape.
void BulletWorld::Detach(ColliderEntry& entry) {
    if (entry.object) {
        world_->removeCollisionObject(entry.object.get());
        entry.object.reset();
    } else if (auto body = bodies_.find(entry.owner); body != bodies_.end()) {
        std::erase(body->second.parts, entry.id);
        RebuildBody(body->second);
    }
    entry.btShape.reset();
    entry.owner = 0;
}

// Sets up the rigid body again in place, so pointers held by vehicles stay good. Taking it out of
// the world first drops contacts cached for the old shape. Velocities survive, except along frozen
// axes.
void BulletWorld::RebuildBody(BodyEntry& entry) {
    btRigidBody& rigid = *entry.rigid;
    if (rigid.isInWorld()) {
        world_->removeRigidBody(&rigid);
    }
    const Rigidbody& body = *entry.body;
    entry.setup = SetupOf(body);
    const btTransform frame = BodyFrame(body);
    auto compound = std::make_unique<btCompoundShape>();
    for (std::uint64_t part : entry.parts) {
        ColliderEntry& collider = colliders_.at(part);
        // Bullet takes a body's origin as its centre of mass, so children are placed relative to
        // that. Without rotation, a centre of mass at (0, 1, 0) and a box at (0, 3, 0) put the
        // child at (0, 2, 0).
        compound->addChildShape(frame.inverse() * ColliderFrame(collider), collider.btShape.get());
    }
    // Bullet reads mass 0 as infinite, so forces and contacts cannot move a kinematic body.
    float mass = 0;
    if (!body.isKinematic) {
        mass = body.mass;
        // Written this way the test also catches NaN, which "mass <= 0" would let through.
        if (!(mass > 0)) {
            log_.Warning("[physics] " + body.Path() + ": mass " + std::to_string(body.mass) +
                         " is not above 0; the body weighs 1 kg");
            mass = 1;
        }
    }
    // Bullet needs a shape on every body, so one without solid parts uses the entry's empty one.
    // Its inertia stays zero, which Bullet takes as "torque does not turn it".
    btCollisionShape* shape =
        entry.parts.empty() ? static_cast<btCollisionShape*>(&entry.empty) : compound.get();
    btVector3 inertia(0, 0, 0);
    if (mass > 0 && !entry.parts.empty()) {
        compound->calculateLocalInertia(mass, inertia);
    }
    rigid.setCollisionShape(shape);
    // Frees the previous compound, so it has to follow setCollisionShape; otherwise the body would
    // briefly point at a freed shape.
    entry.compound = std::move(compound);
    rigid.setCollisionFlags(body.isKinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    // Without this flag, addRigidBody would give the world's gravity back to a body that does
    // without it.
    int flags = rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!body.useGravity) {
        flags |= BT_DISABLE_WORLD_GRAVITY;
    }
    rigid.setFlags(flags);
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();
    rigid.setGravity(body.useGravity ? world_->getGravity() : btVector3(0, 0, 0));
    rigid.setDamping(std::clamp(body.linearDamping, 0.0f, 1.0f), std::clamp(body.angularDamping, 0.0f, 1.0f));
    rigid.setWorldTransform(frame);
    // With both poses equal, Bullet derives no velocity from a kinematic body's jump to its new
    // place.
    rigid.setInterpolationWorldTransform(frame);
    // Sleeping bodies would drop out of the triggers they rest in (a parked tractor).
    rigid.setActivationState(DISABLE_DEACTIVATION);
    entry.syncedStamp = ClockOf(body.Object());
    world_->addRigidBody(&rigid, kMovingGroup, btBroadphaseProxy::AllFilter);
    ApplyConstraints(entry.id);
}

void BulletWorld::ApplyConstraints(std::uint64_t bodyId) {
    btRigidBody* rigid = FindRigid(bodyId);
    if (rigid == nullptr) {
        return;
    }
    const RigidbodyConstraints frozen = bodies_.at(bodyId).body->constraints;
    auto free = [&](RigidbodyConstraints flag) { return HasConstraint(frozen, flag) ? 0.0f : 1.0f; };
    // Each factor is 0 for a frozen world axis and 1 for a free one. With only FreezePositionY
    // set, linear is (1, 0, 1) and a velocity of (3, -2, 1) becomes (3, 0, 1).
    const btVector3 linear(free(RigidbodyConstraints::FreezePositionX),
                           free(RigidbodyConstraints::FreezePositionY),
                           free(RigidbodyConstraints::FreezePositionZ));
    const btVector3 angular(free(RigidbodyConstraints::FreezeRotationX),
                            free(RigidbodyConstraints::FreezeRotationY),
                            free(RigidbodyConstraints::FreezeRotationZ));
    rigid->setLinearFactor(linear);
    rigid->setAngularFactor(angular);
    // A frozen axis stops at once rather than keeping the speed it had.
    rigid->setLinearVelocity(rigid->getLinearVelocity() * linear);
    rigid->setAngularVelocity(rigid->getAngularVelocity() * angular);
    rigid->clearForces();
}

// The centre goes through the whole world matrix, so scale moves it. The frame itself carries no
// scale, because MakeShape builds that into the shape.
btTransform BulletWorld::ColliderFrame(const ColliderEntry& entry) {
    const SceneObject& object = entry.collider->Object();
    const Vec3 centre = Vec3(object.WorldMatrix() * glm::vec4(entry.setup.center, 1.0f));
    return ToBullet(centre, object.Rotation());
}

// Puts the frame at the centre of mass rather than the object's origin; SyncOut takes the same
// offset off again.
btTransform BulletWorld::BodyFrame(const Rigidbody& body) {
    const SceneObject& object = body.Object();
    const Vec3 centre = Vec3(object.WorldMatrix() * glm::vec4(body.centerOfMass, 1.0f));
    return ToBullet(centre, object.Rotation());
}

std::unique_ptr<btCollisionShape> BulletWorld::MakeShape(const ColliderEntry& entry) const {
    const ColliderShape& shape = entry.setup.shape;
    const Vec3 scale = entry.scale;
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            // Built at its scaled size: Bullet shrinks the collision margin of thin boxes only when
            // they are made, not when they are scaled later.
            return std::make_unique<btBoxShape>(ToBullet(glm::max(shape.halfExtents * scale, Vec3(0.005f))));
        }
        case ColliderShape::Kind::Capsule: {
            // A capsule is round, so the larger of the x and z scales sets its radius. Bullet
            // wants the length between the cap centres: radius 0.5 and height 2 give 2 - 1 = 1. A
            // height under twice the radius is raised to it, leaving a sphere.
            const float radius = shape.radius * std::max(scale.x, scale.z);
            const float height = std::max(shape.height * scale.y, 2 * radius);
            return std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
        }
        // Faces the object's local +Y through the collider's centre; being infinite, it ignores
        // scale.
        case ColliderShape::Kind::Plane:
            return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
    }
    return nullptr;
}

void BulletWorld::Step(double seconds) {
    SyncIn();
    // maxSubSteps 0: Bullet takes exactly this one step of `seconds`; the engine owns the fixed
    // step and its accumulator.
    world_->stepSimulation(static_cast<btScalar>(seconds), 0);
    SyncOut();
}

void BulletWorld::SyncIn() {
    // One pass over each map: with a field of crops the colliders' walk is most of a step.
    for (auto& [id, entry] : bodies_) {
        const SceneObject& object = entry.body->Object();
        if (SetupOf(*entry.body) != entry.setup) {
            RebuildBody(entry);  // placed where its object is
            continue;
        }
        // An object synced at 40 is copied in again only once it or an ancestor carries a stamp of
        // 41 or more.
        if (ChainStamp(object) <= entry.syncedStamp) {
            continue;
        }
        const btTransform frame = BodyFrame(*entry.body);
        // For a dynamic body this is a teleport: it keeps its velocity.
        entry.rigid->setWorldTransform(frame);
        // A kinematic body keeps its previous pose as the interpolation pose: Bullet derives its
        // velocity from the two, and that is what pushes dynamic bodies.
        if (!entry.body->isKinematic) {
            entry.rigid->setInterpolationWorldTransform(frame);
        }
        entry.syncedStamp = ClockOf(object);
    }
    for (auto& [id, entry] : colliders_) {
        // Going through Detach and Attach lets a collider change form as well, such as a part of a
        // body that becomes a trigger.
        if (SetupOf(*entry.collider) != entry.setup) {
            Detach(entry);
            Attach(entry);  // placed where its object is
            continue;
        }
        // A solid part has no object to place here; it travels with its body's compound.
        if (!entry.object) {
            continue;
        }
        const SceneObject& object = entry.collider->Object();
        if (ChainStamp(object) <= entry.syncedStamp) {
            continue;
        }
        const Vec3 scale = ScaleOf(object);
        // Scale is built into the shape, so a new scale needs a new shape. The object is switched
        // to it before the assignment frees the old one.
        if (scale != entry.scale) {
            entry.scale = scale;
            std::unique_ptr<btCollisionShape> shape = MakeShape(entry);
            entry.object->setCollisionShape(shape.get());
            entry.btShape = std::move(shape);
        }
        entry.object->setWorldTransform(ColliderFrame(entry));
        // The step does not refresh the bounds of static objects, so without this call rays and
        // pairs would still look for the collider in its old place.
        world_->updateSingleAabb(entry.object.get());
        entry.syncedStamp = ClockOf(object);
    }
}

void BulletWorld::SyncOut() {
    for (auto& [id, entry] : bodies_) {
        // A kinematic body is led by its object, so nothing is written back.
        if (entry.body->isKinematic) {
            continue;
        }
        SceneObject& object = entry.body->Object();
        btTransform frame = entry.rigid->getWorldTransform();
        // Bullet renormalises the orientation every step, which would turn a body frozen about
        // every axis by a few millionths; it keeps the rotation it was given instead.
        const bool rotationHeld =
            HasConstraint(entry.setup.constraints, RigidbodyConstraints::FreezeRotation);
        const Quat rotation = rotationHeld ? object.Rotation() : FromBullet(frame.getRotation());
        if (rotationHeld) {
            frame.setRotation(ToBullet(rotation));
            entry.rigid->setWorldTransform(frame);
        }
        // The frame sits at the centre of mass, so the object's origin lies back by the rotated
        // and scaled offset. Unrotated, with a centre of mass at (0, 1, 0), scale 2 and the frame
        // at height 5, the object ends up at height 3.
        const Vec3 offset = rotation * (entry.body->centerOfMass * ScaleOf(object));
        object.SetRotation(rotation);
        object.SetPosition(FromBullet(frame.getOrigin()) - offset);
        // Marks the two writes above as known, so that the next SyncIn does not take them for a
        // move made by other code.
        entry.syncedStamp = ClockOf(object);
    }
}

// Maps a Bullet object back to a collider id, or 0 if there is none. In a compound the contact's
// child index picks the part, which works only because RebuildBody adds children in the order of
// parts. An index out of range picks the first part.
std::uint64_t BulletWorld::ColliderAt(const btCollisionObject& object, int childIndex) const {
    if (object.getUserIndex() == kColliderObject) {
        return static_cast<const ColliderEntry*>(object.getUserPointer())->id;
    }
    if (object.getUserIndex() == kBodyObject) {
        const auto* body = static_cast<const BodyEntry*>(object.getUserPointer());
        if (body->parts.empty()) {
            return 0;
        }
        const bool inRange = childIndex >= 0 && childIndex < static_cast<int>(body->parts.size());
        return body->parts[inRange ? static_cast<std::size_t>(childIndex) : 0];
    }
    return 0;
}

std::vector<TouchPair> BulletWorld::CollectTouches() const {
    std::vector<TouchPair> touches;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher_->getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        if (points == 0) {
            continue;
        }
        // Distance is negative for overlap, so the deepest point has the smallest: of 0.02, -0.01
        // and 0.004 it is -0.01. That point alone decides the touch and names the parts.
        int deepest = 0;
        for (int p = 1; p < points; ++p) {
            if (manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance()) {
                deepest = p;
            }
        }
        const btManifoldPoint& point = manifold.getContactPoint(deepest);
        const std::uint64_t a = ColliderAt(*manifold.getBody0(), point.m_index0);
        const std::uint64_t b = ColliderAt(*manifold.getBody1(), point.m_index1);
        if (a == 0 || b == 0 || a == b) {
            continue;
        }
        const ColliderEntry& first = colliders_.at(a);
        const ColliderEntry& second = colliders_.at(b);
        // Parts of one body never touch each other (a tractor and its own work trigger).
        if (first.owner != 0 && first.owner == second.owner) {
            continue;
        }
        const bool trigger = first.trigger || second.trigger;
        // Triggers need real overlap, while solids may be almost 1 cm apart: at 0.005 m a solid
        // pair touches and a trigger pair does not.
        if (point.getDistance() >= (trigger ? 0.0f : kContactSlop)) {
            continue;
        }
        // With the smaller id first, (7, 3) and (3, 7) become one pair, and sorting brings repeats
        // together for unique to drop.
        touches.push_back({std::min(a, b), std::max(a, b), trigger});
    }
    std::sort(touches.begin(), touches.end());
    touches.erase(std::unique(touches.begin(), touches.end()), touches.end());
    return touches;
}

Collider* BulletWorld::FindCollider(std::uint64_t id) const {
    auto found = colliders_.find(id);
    return found != colliders_.end() ? found->second.collider : nullptr;
}

Rigidbody* BulletWorld::OwnerOf(std::uint64_t colliderId) const {
    auto found = colliders_.find(colliderId);
    if (found == colliders_.end() || found->second.owner == 0) {
        return nullptr;
    }
    // A non-zero owner is a key of bodies_, because RemoveBody clears it from its colliders, so
    // at() finds it.
    return bodies_.at(found->second.owner).body;
}

btRigidBody* BulletWorld::FindRigid(std::uint64_t bodyId) const {
    auto found = bodies_.find(bodyId);
    return found != bodies_.end() ? found->second.rigid.get() : nullptr;
}

// Moves an upright capsule between two centre positions and reports the first solid in its way. A
// fraction of 0.25 on a 4 m path means 1 m was free. An unknown ignoreBody resolves to null, and
// then nothing is ignored.
std::optional<SweepHit> BulletWorld::SweepCapsule(float radius, float height, Vec3 from, Vec3 to,
                                                  std::uint64_t ignoreBody) const {
    // Without motion there is no direction to judge normals by; the callback would discard every
    // contact.
    if (from == to) {
        return std::nullopt;
    }
    // The height includes both caps: 1.8 with radius 0.3 leaves 1.2 between their centres.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2 * radius));
    const btTransform start = ToBullet(from, Quat(1, 0, 0, 0));
    const btTransform end = ToBullet(to, Quat(1, 0, 0, 0));
    SolidSweepCallback sweep(start.getOrigin(), end.getOrigin(), FindRigid(ignoreBody));
    world_->convexSweepTest(&capsule, start, end, sweep);
    if (!sweep.hasHit()) {
        return std::nullopt;
    }
    return SweepHit{static_cast<float>(sweep.m_closestHitFraction), FromBullet(sweep.m_hitPointWorld),
                    FromBullet(sweep.m_hitNormalWorld.normalized())};
}

// Ignoring a body leaves out all its solid parts at once, since they share one rigid body.
std::optional<SweepHit> BulletWorld::Raycast(Vec3 from, Vec3 to, std::uint64_t ignoreBody) const {
    SolidRayCallback ray(ToBullet(from), ToBullet(to), FindRigid(ignoreBody));
    world_->rayTest(ToBullet(from), ToBullet(to), ray);
    if (!ray.hasHit()) {
        return std::nullopt;
    }
    return SweepHit{static_cast<float>(ray.m_closestHitFraction), FromBullet(ray.m_hitPointWorld),
                    FromBullet(ray.m_hitNormalWorld.normalized())};
}

bool BulletWorld::AddVehicle(std::uint64_t vehicleId, std::uint64_t bodyId,
                             const std::vector<RaycastWheel>& wheels) {
    auto body = bodies_.find(bodyId);
    // Wheel forces cannot move a kinematic body, so it is refused like an unknown id.
    if (body == bodies_.end() || body->second.body->isKinematic) {
        return false;
    }
    const Rigidbody& rigidbody = *body->second.body;
    // The centre of mass is scaled here because BodyFrame's world matrix scales it too; otherwise
    // the wheels would sit off their mounts. An id already in use has its vehicle replaced.
    vehicles_[vehicleId] = std::make_unique<BulletVehicle>(
        *world_, *body->second.rigid, bodyId, wheels, rigidbody.centerOfMass * ScaleOf(rigidbody.Object()));
    return true;
}

void BulletWorld::RemoveVehicle(std::uint64_t vehicleId) {
    // Destroying the vehicle also takes its action out of the world; an unknown id does nothing.
    vehicles_.erase(vehicleId);
}

// The pointer is good until the vehicle is removed or replaced, or its body is removed.
BulletVehicle* BulletWorld::FindVehicle(std::uint64_t vehicleId) const {
    auto found = vehicles_.find(vehicleId);
    return found != vehicles_.end() ? found->second.get() : nullptr;
}

}  // namespace furrow
