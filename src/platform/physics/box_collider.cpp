/*
 * Describes a box to the physics code by unscaled half extents, so a size of (2, 1, -4) gives (1,
 * 0.5, 2).
 */
#include "platform/physics/box_collider.h"

#include <glm/common.hpp>

namespace furrow {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Extends<Collider>();
    type.Field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = glm::abs(size) * 0.5f;
    return shape;
}

}  // namespace furrow
