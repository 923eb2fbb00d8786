#pragma once

#include "platform/math_types.h"

namespace furrow {

// The geometry of a collider in its object's local frame, before the object's scale. Lengths in
// metres. A plane is infinite and only ever static.
struct ColliderShape {
    enum class Kind { Box, Capsule, Plane };

    Kind kind = Kind::Box;
    // Box: half the size on each axis.
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    // Capsule along the local Y axis: radius of the caps and total height including them.
    float radius = 0.5f;
    float height = 2.0f;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace furrow
