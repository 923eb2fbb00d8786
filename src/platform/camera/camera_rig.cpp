#include "platform/camera/camera_rig.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene_object.h"
#include "platform/time.h"

namespace furrow {

namespace {

// The target's heading about the vertical axis only: the camera neither rolls nor pitches when
// the tractor goes over a bump.
Quat HeadingOf(const SceneObject& target) {
    const Vec3 forward = target.Forward();
    if (std::abs(forward.x) + std::abs(forward.z) < 1e-4f) {
        return Quat(1, 0, 0, 0);
    }
    return glm::angleAxis(std::atan2(-forward.x, -forward.z), Vec3(0, 1, 0));
}

}  // namespace

void CameraRig::Describe(TypeBuilder<CameraRig>& type) {
    type.Field("target", &CameraRig::target);
    type.Field("offset", &CameraRig::offset);
    type.Field("lookOffset", &CameraRig::lookOffset);
    type.Field("followSharpness", &CameraRig::followSharpness);
    type.Operation("SnapToTarget", &CameraRig::SnapToTarget);
}

Quat CameraRig::LookRotation(Vec3 forward, Vec3 up) {
    if (glm::length(forward) < 1e-6f) {
        return Quat(1, 0, 0, 0);
    }
    const Vec3 back = -glm::normalize(forward);
    Vec3 right = glm::cross(up, back);
    if (glm::length(right) < 1e-6f) {
        // Looking straight up or down: any right will do, keep it stable.
        right = glm::cross(Vec3(0, 0, 1), back);
    }
    right = glm::normalize(right);
    const Vec3 trueUp = glm::cross(back, right);
    return glm::quat_cast(glm::mat3(right, trueUp, back));
}

void CameraRig::SnapToTarget() {
    Object().SetPosition(DesiredPosition());
    LookAt(LookPoint());
}

void CameraRig::LookAt(Vec3 point) {
    Object().SetRotation(LookRotation(point - Object().Position()));
}

Vec3 CameraRig::DesiredPosition() const {
    const SceneObject* followed = target.Get();
    return followed != nullptr ? followed->Position() + HeadingOf(*followed) * offset : Object().Position();
}

Vec3 CameraRig::LookPoint() const {
    const SceneObject* followed = target.Get();
    return followed != nullptr ? followed->Position() + HeadingOf(*followed) * lookOffset
                               : Object().Position();
}

void CameraRig::OnStart() {
    if (target) {
        SnapToTarget();
    }
}

void CameraRig::OnAfterFrame() {
    if (!target) {
        return;
    }
    const float seconds = static_cast<float>(GetTime().deltaTime);
    // Frame-rate independent easing: the same share of the distance is left after each second.
    const float share = followSharpness > 0 ? 1.0f - std::exp(-followSharpness * seconds) : 1.0f;
    Object().SetPosition(glm::mix(Object().Position(), DesiredPosition(), share));
    LookAt(LookPoint());
}

}  // namespace furrow
