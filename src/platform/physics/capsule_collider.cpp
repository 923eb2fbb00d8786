#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace furrow {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Extends<Collider>();
    type.Field("radius", &CapsuleCollider::radius);
    type.Field("height", &CapsuleCollider::height);
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = std::max(0.01f, std::abs(radius));
    // A capsule shorter than its two caps is a sphere.
    shape.height = std::max(2 * shape.radius, std::abs(height));
    return shape;
}

}  // namespace furrow
