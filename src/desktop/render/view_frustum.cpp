#include "desktop/render/view_frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace furrow {

ViewFrustum::ViewFrustum(const glm::mat4& viewProjection) {
    // Each plane is the fourth row of the matrix plus or minus one of the others.
    const glm::mat4 rows = glm::transpose(viewProjection);
    planes_ = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
               rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (glm::vec4& plane : planes_) {
        plane /= glm::length(glm::vec3(plane));
    }
}

bool ViewFrustum::Sees(Vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes_) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace furrow
