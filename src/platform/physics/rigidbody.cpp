/*
 * Passes a body's motion calls on to PhysicsWorld, which holds the velocities; no copy is kept
 * here. Outside the world, reads give zero, and a velocity or force that is set is dropped rather
 * than saved for the next enable. Only the described fields last while the body is disabled.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace furrow {

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass);
    type.Field("isKinematic", &Rigidbody::isKinematic);
    type.Field("useGravity", &Rigidbody::useGravity);
    type.Field("constraints", &Rigidbody::constraints);
    type.Field("centerOfMass", &Rigidbody::centerOfMass);
    type.Field("linearDamping", &Rigidbody::linearDamping);
    type.Field("angularDamping", &Rigidbody::angularDamping);
    type.Operation("FreezeAll", &Rigidbody::FreezeAll);
}

Vec3 Rigidbody::Velocity() const {
    return InWorld() ? GetEngine().System<PhysicsWorld>().Velocity(*this) : Vec3(0);
}

Vec3 Rigidbody::AngularVelocity() const {
    return InWorld() ? GetEngine().System<PhysicsWorld>().AngularVelocity(*this) : Vec3(0);
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (InWorld()) {
        GetEngine().System<PhysicsWorld>().SetVelocity(*this, velocity);
    }
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    if (InWorld()) {
        GetEngine().System<PhysicsWorld>().SetAngularVelocity(*this, velocity);
    }
}

void Rigidbody::AddForce(Vec3 force) {
    if (InWorld()) {
        GetEngine().System<PhysicsWorld>().AddForce(*this, force);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints frozen) {
    // Stored before the check, so constraints set while the body is outside the world are kept in
    // the field. ApplyConstraints is handed only the body, not the flags, so the field must be up
    // to date by then.
    constraints = frozen;
    if (InWorld()) {
        GetEngine().System<PhysicsWorld>().ApplyConstraints(*this);
    }
}

void Rigidbody::FreezeAll() {
    SetConstraints(RigidbodyConstraints::FreezeAll);
}

void Rigidbody::OnEnable() {
    GetEngine().System<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = GetEngine().FindSystem<PhysicsWorld>()) {
        world->Remove(*this);
    }
}

}  // namespace furrow
