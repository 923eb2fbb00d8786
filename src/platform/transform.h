#pragma once

#include <glm/mat4x4.hpp>

#include "platform/math_types.h"

namespace furrow {

// A local pose relative to the parent. Axes: +Y up, -Z forward, +X right (as OpenGL); lengths in
// metres, rotations as unit quaternions.
struct Transform {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};

    glm::mat4 Matrix() const;
};

}  // namespace furrow
