#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/physics/rigidbody_constraints.h"
#include "platform/type_builder.h"

namespace furrow {

class PhysicsWorld;

// A body simulated by the physics world. Its shape is made of the solid colliders on its object
// and below it (down to the next Rigidbody). A dynamic body moves its object after every step; a
// kinematic one follows its object and pushes dynamic bodies out of the way. Moving the object of
// a dynamic body from game code places the body there (keeping its velocity).
class Rigidbody : public Component {
public:
    // Kilograms; a dynamic body needs more than 0.
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    // Sum of RigidbodyConstraints flags.
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // Offset of the centre of mass from the object's origin, in the object's local frame. Heavy
    // vehicles keep it low so that they never tip over in normal driving.
    Vec3 centerOfMass{0, 0, 0};
    // Fraction of linear and angular velocity lost per second, 0..1.
    float linearDamping = 0;
    float angularDamping = 0.05f;

    static void Describe(TypeBuilder<Rigidbody>& type);

    bool InWorld() const { return physicsId_ != 0; }
    // Given by the world on joining, growing in joining order; 0 while not in the world.
    std::uint64_t PhysicsId() const { return physicsId_; }
    // Metres per second and radians per second, world axes; zero while not in the world.
    Vec3 Velocity() const;
    Vec3 AngularVelocity() const;
    void SetVelocity(Vec3 velocity);
    void SetAngularVelocity(Vec3 velocity);
    // Newtons at the centre of mass for the next step.
    void AddForce(Vec3 force);
    // Applies new constraints at once. Freezing all axes stops the body where it is.
    void SetConstraints(RigidbodyConstraints frozen);
    void FreezeAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    std::uint64_t physicsId_ = 0;
};

}  // namespace furrow
