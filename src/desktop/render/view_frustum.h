#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/math_types.h"

namespace furrow {

// The six planes of a camera's view volume, taken from its view-projection matrix, for throwing
// away objects that cannot be seen before they cost the GPU anything.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside; spheres across an edge count as seen.
    bool Sees(Vec3 centre, float radius) const;

private:
    // xyz the inward normal (unit length), w the offset.
    std::array<glm::vec4, 6> planes_;
};

}  // namespace furrow
