/*
 * Eases the camera toward its place beside the target, then aims from the eased position rather
 * than the desired one, so the view stays on the target while the camera lags.
 */
#include "career/camera_follow.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/camera/camera_rig.h"
#include "platform/scene_object.h"

namespace furrow {

void CameraFollow::Describe(TypeBuilder<CameraFollow>& type) {
    type.Field("target", &CameraFollow::target).Required();
    type.Field("offset", &CameraFollow::offset);
    type.Field("smoothSpeed", &CameraFollow::smoothSpeed);
    type.Field("desiredPosition", &CameraFollow::desiredPosition);
    type.Field("smoothedPosition", &CameraFollow::smoothedPosition);
}

void CameraFollow::OnAfterFrame() {
    const Vec3 targetPosition = target->Position();
    desiredPosition = targetPosition + offset;
    // A share above 1 would overshoot the desired position, and a negative one would move away
    // from it.
    const float share = std::clamp(smoothSpeed, 0.0f, 1.0f);
    const Vec3 current = Object().Position();
    // With a share of 0.125 and 8 metres to go, this frame covers 1 metre and the next 0.875.
    smoothedPosition = current + (desiredPosition - current) * share;
    Object().SetPosition(smoothedPosition);
    const Vec3 toTarget = targetPosition - smoothedPosition;
    if (glm::length(toTarget) > 1e-6f) {
        Object().SetRotation(CameraRig::LookRotation(toTarget));
    }
}

}  // namespace furrow
