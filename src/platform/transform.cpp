/*
 * Builds the local matrix so that a point is scaled first, then rotated, then moved.
 */
#include "platform/transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace furrow {

glm::mat4 Transform::Matrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(matrix, scale);
}

}  // namespace furrow
