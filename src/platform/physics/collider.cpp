/*
 * Ties a collider's time in the physics world to its enabled state: enabling adds it, disabling
 * removes it or does nothing when FindSystem returns null.
 */
#include "platform/physics/collider.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace furrow {

void Collider::Describe(TypeBuilder<Collider>& type) {
    type.Field("center", &Collider::center);
    type.Field("isTrigger", &Collider::isTrigger);
}

void Collider::OnEnable() {
    GetEngine().System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = GetEngine().FindSystem<PhysicsWorld>()) {
        world->Remove(*this);
    }
}

}  // namespace furrow
