/*
 * Steps the Bullet world, has the touch tracker compare the new pairs with the last ones, and
 * sends the differences to the scene objects concerned. Components are known to Bullet by ids from
 * one counter that starts at 1 and never runs back, so 0 can mean "not in the world" and an old id
 * never matches a newcomer. Calls on a body look up its Bullet object by that id and do nothing,
 * or return zero, when there is none. An add into an empty world first replaces the world and the
 * tracker.
 */
#include "platform/physics/physics_world.h"

#include "platform/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_vehicle.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace furrow {

namespace {

// The objects that hear of a collider's touches: its own and, for a part of a body on another
// object, the body's object (a tractor hears of its wheels' and bumpers' contacts).
void ForEachListener(const BulletWorld& bullet, std::uint64_t colliderId, auto&& hear) {
    Collider* collider = bullet.FindCollider(colliderId);
    if (collider == nullptr) {
        return;
    }
    SceneObject& own = collider->Object();
    hear(own);
    // When the body sits on the collider's own object, that object has already heard, so the
    // comparison keeps it from hearing the same touch twice.
    if (Rigidbody* body = bullet.OwnerOf(colliderId); body != nullptr && &body->Object() != &own) {
        hear(body->Object());
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Log& log) : log_(log), bullet_(std::make_unique<BulletWorld>(log)) {}

// Defined here because the header only declares BulletWorld, and unique_ptr needs the full type to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(double seconds) {
    bullet_->Step(seconds);
    // Update has already stored the new pairs when the first callback runs, so a Remove from a
    // callback takes its pairs out of the list the next step compares with. A collider disabled
    // and enabled again in a callback gets a new id, so an overlap that lasts is an enter again.
    Dispatch(touches_.Update(bullet_->CollectTouches()));
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.InWorld()) {
        return;
    }
    // Must come before AddCollider: once the newcomer is counted, the world no longer looks empty.
    StartAfreshWhenEmpty();
    collider.physicsId_ = nextId_++;
    bullet_->AddCollider(collider.physicsId_, collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (!collider.InWorld()) {
        return;
    }
    bullet_->RemoveCollider(collider.physicsId_);
    touches_.Forget(collider.physicsId_);
    // Cleared last, since both calls above need the id.
    collider.physicsId_ = 0;
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.InWorld()) {
        return;
    }
    StartAfreshWhenEmpty();
    body.physicsId_ = nextId_++;
    bullet_->AddBody(body.physicsId_, body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (!body.InWorld()) {
        return;
    }
    // Touch pairs hold collider ids, not body ids, so the tracker has nothing to forget here.
    bullet_->RemoveBody(body.physicsId_);
    body.physicsId_ = 0;
}

Vec3 PhysicsWorld::Velocity(const Rigidbody& body) const {
    const btRigidBody* rigid = bullet_->FindRigid(body.PhysicsId());
    return rigid != nullptr ? FromBullet(rigid->getLinearVelocity()) : Vec3(0);
}

Vec3 PhysicsWorld::AngularVelocity(const Rigidbody& body) const {
    const btRigidBody* rigid = bullet_->FindRigid(body.PhysicsId());
    return rigid != nullptr ? FromBullet(rigid->getAngularVelocity()) : Vec3(0);
}

void PhysicsWorld::SetVelocity(Rigidbody& body, Vec3 velocity) {
    if (btRigidBody* rigid = bullet_->FindRigid(body.PhysicsId())) {
        // The factor works per axis, and a 0 blocks that axis: with a factor of (1, 0, 1), a
        // velocity of (3, 2, 1) becomes (3, 0, 1). Bullet does not apply it in setLinearVelocity
        // itself.
        rigid->setLinearVelocity(ToBullet(velocity) * rigid->getLinearFactor());
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect.
        rigid->activate(true);
    }
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& body, Vec3 velocity) {
    if (btRigidBody* rigid = bullet_->FindRigid(body.PhysicsId())) {
        rigid->setAngularVelocity(ToBullet(velocity) * rigid->getAngularFactor());
        rigid->activate(true);
    }
}

void PhysicsWorld::AddForce(Rigidbody& body, Vec3 force) {
    if (btRigidBody* rigid = bullet_->FindRigid(body.PhysicsId())) {
        // Bullet sums the forces until the step, so several calls before one step add up.
        rigid->applyCentralForce(ToBullet(force));
        rigid->activate(true);
    }
}

void PhysicsWorld::ApplyConstraints(Rigidbody& body) {
    bullet_->ApplyConstraints(body.PhysicsId());
}

std::optional<SweepHit> PhysicsWorld::SweepCapsule(float radius, float height, Vec3 from, Vec3 to,
                                                   const Rigidbody* ignore) const {
    // No body ever has the id 0, so a null `ignore`, or one outside the world, excludes no body.
    return bullet_->SweepCapsule(radius, height, from, to, ignore != nullptr ? ignore->PhysicsId() : 0);
}

std::optional<SweepHit> PhysicsWorld::Raycast(Vec3 from, Vec3 to, const Rigidbody* ignore) const {
    return bullet_->Raycast(from, to, ignore != nullptr ? ignore->PhysicsId() : 0);
}

std::uint64_t PhysicsWorld::AddVehicle(Rigidbody& body, const std::vector<RaycastWheel>& wheels) {
    if (!body.InWorld()) {
        return 0;
    }
    // The id is used up even if Bullet refuses the vehicle; that leaves a gap in the ids, which
    // only need to grow and be unique.
    const std::uint64_t id = nextId_++;
    return bullet_->AddVehicle(id, body.PhysicsId(), wheels) ? id : 0;
}

void PhysicsWorld::RemoveVehicle(std::uint64_t vehicle) {
    bullet_->RemoveVehicle(vehicle);
}

bool PhysicsWorld::HasVehicle(std::uint64_t vehicle) const {
    return bullet_->FindVehicle(vehicle) != nullptr;
}

void PhysicsWorld::ControlWheel(std::uint64_t vehicle, int wheel, float engineForce, float brakeImpulse,
                                float steering) {
    BulletVehicle* found = bullet_->FindVehicle(vehicle);
    // With four wheels, 0 to 3 pass, while -1 and 4 are ignored, as is a vehicle that went with
    // its body.
    if (found != nullptr && wheel >= 0 && wheel < found->WheelCount()) {
        found->Control(wheel, engineForce, brakeImpulse, steering);
    }
}

WheelPose PhysicsWorld::Wheel(std::uint64_t vehicle, int wheel) const {
    const BulletVehicle* found = bullet_->FindVehicle(vehicle);
    if (found == nullptr || wheel < 0 || wheel >= found->WheelCount()) {
        // The default pose: world origin, no rotation, not grounded. Callers can tell it from a
        // real one only through HasVehicle and the wheel index.
        return {};
    }
    return found->Pose(wheel);
}

void PhysicsWorld::StartAfreshWhenEmpty() {
    // Both counts must be 0, because replacing the world destroys every Bullet object in it.
    // nextId_ carries on, so ids handed out earlier stay invalid in the new world.
    if (bullet_->BodyCount() == 0 && bullet_->ColliderCount() == 0) {
        // Bullet's caches keep the shape of what was in the world before (pair tables, tree
        // stages), and with them the order in which it solves contacts: a scene that starts in a
        // new world plays the same, step for step, whatever the game played before it.
        bullet_ = std::make_unique<BulletWorld>(log_);
        touches_ = TouchTracker{};
    }
}

std::size_t PhysicsWorld::BodyCount() const {
    return bullet_->BodyCount();
}

std::size_t PhysicsWorld::ColliderCount() const {
    return bullet_->ColliderCount();
}

void PhysicsWorld::Dispatch(const TouchChanges& changes) {
    // Each group goes out in full before the next, so an object that leaves one trigger and enters
    // another in the same step hears the exit first.
    for (const TouchPair& pair : changes.triggerExits) {
        Send(pair, &Scene::SendTriggerExit);
    }
    for (const TouchPair& pair : changes.triggerEnters) {
        Send(pair, &Scene::SendTriggerEnter);
    }
    for (const TouchPair& pair : changes.triggerStays) {
        Send(pair, &Scene::SendTriggerStay);
    }
    for (const TouchPair& pair : changes.contactExits) {
        Send(pair, &Scene::SendContactExit);
    }
    for (const TouchPair& pair : changes.contactEnters) {
        Send(pair, &Scene::SendContactEnter);
    }
}

void PhysicsWorld::Send(const TouchPair& pair, SceneSend send) {
    // Each side hears with the other collider. Both are looked up again before every call: an
    // earlier callback may have taken either out of the world.
    const auto sendSide = [&](std::uint64_t self, std::uint64_t other) {
        ForEachListener(*bullet_, self, [&](SceneObject& listener) {
            Collider* otherCollider = BothInWorld(pair) ? bullet_->FindCollider(other) : nullptr;
            if (otherCollider != nullptr && listener.GetScene() != nullptr) {
                (listener.GetScene()->*send)(listener, *otherCollider);
            }
        });
    };
    // The collider with the lower id, the one that joined earlier, hears first. A wheel that is
    // part of a tractor's body and touches static ground makes three calls: wheel object, tractor
    // and ground object.
    sendSide(pair.first, pair.second);
    sendSide(pair.second, pair.first);
}

bool PhysicsWorld::BothInWorld(const TouchPair& pair) const {
    return bullet_->FindCollider(pair.first) != nullptr && bullet_->FindCollider(pair.second) != nullptr;
}

}  // namespace furrow
