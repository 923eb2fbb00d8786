/*
 * Gives the ground a shape in which only the kind, Plane, is set; the sizes keep their defaults.
 */
#include "platform/physics/ground_collider.h"

namespace furrow {

void GroundCollider::Describe(TypeBuilder<GroundCollider>& type) {
    type.Extends<Collider>();
}

ColliderShape GroundCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Plane;
    return shape;
}

}  // namespace furrow
