/*
 * Turns the camera's fields and its object's pose into view and projection matrices, and registers
 * the fields by name.
 */
#include "platform/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene_object.h"

namespace furrow {

void Camera::Describe(TypeBuilder<Camera>& type) {
    type.Field("fieldOfView", &Camera::fieldOfView);
    type.Field("nearClip", &Camera::nearClip);
    type.Field("farClip", &Camera::farClip);
    type.Field("depth", &Camera::depth);
    type.Field("skyTopColor", &Camera::skyTopColor);
    type.Field("skyHorizonColor", &Camera::skyHorizonColor);
}

glm::mat4 Camera::ViewMatrix() const {
    // The inverse of the rigid part of the pose: a scaled camera object does not squash the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1), Object().Position()) * glm::mat4_cast(Object().Rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // Values that would break the projection are pulled into range instead of refused: a field of
    // view of 200 becomes 179, and clip planes of 5 and 3 become 5 and 10.
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearPlane = std::max(nearClip, 0.001f);
    const float farPlane = std::max(farClip, nearPlane * 2);
    return glm::perspective(glm::radians(fov), std::max(aspect, 0.01f), nearPlane, farPlane);
}

}  // namespace furrow
