#pragma once

#include <cstdint>

#include "platform/component.h"
#include "platform/physics/collider_shape.h"
#include "platform/type_builder.h"

namespace furrow {

class PhysicsWorld;

// Base of the collision shapes. A collider takes part in the physics world while it is live: it
// joins in OnEnable and leaves in OnDisable. Leaving drops every pair it was in WITHOUT exit
// callbacks: a collider that is disabled, or whose object is deactivated or destroyed, is simply
// gone, and it is never counted again until it is enabled again (the farm triggers rely on this).
//
// A collider on an object with a Rigidbody, or below one, moves with that body: solid colliders
// become parts of the body's shape (their pose relative to the body is taken when they join), and
// trigger colliders follow their own object. Any other collider is static; moving its object
// moves it too, at the next step.
//
// Triggers report overlaps through OnTriggerEnter/Stay/Exit, solid colliders new touches through
// OnContactEnter, to the components of the collider's object and, when it belongs to a body on
// another object, of the body's object as well.
class Collider : public Component {
public:
    // Offset of the shape's centre from the object's origin, in the object's local frame.
    Vec3 center{0, 0, 0};
    // A trigger reports overlaps and never pushes anything.
    bool isTrigger = false;

    static void Describe(TypeBuilder<Collider>& type);

    // The shape in the object's local frame, before scale and `center`.
    virtual ColliderShape Shape() const = 0;
    // Whether the physics world holds this collider now.
    bool InWorld() const { return physicsId_ != 0; }
    // Given by the world on joining, growing in joining order; 0 while not in the world.
    std::uint64_t PhysicsId() const { return physicsId_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Given by the world while the collider is in it, 0 otherwise; ids grow in joining order.
    std::uint64_t physicsId_ = 0;
};

}  // namespace furrow
