#include "platform/camera/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/display_settings.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/physics_world.h"
#include "platform/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace furrow {

namespace {

// Metres the camera keeps from any solid surface (well beyond the near clip plane).
constexpr float kClearance = 0.3f;
// Nearer than this to the target the camera would look at it from inside or right against it: it
// rises over the target instead.
constexpr float kMinimumDistance = 3.0f;
// The steepest the camera rises over the target when the way behind it is blocked, and in how
// many steps it tries.
constexpr float kSteepestRise = glm::radians(75.0f);
constexpr int kRiseSteps = 4;

Quat Yaw(float radians) {
    return glm::angleAxis(radians, Vec3(0, 1, 0));
}

// The target's heading about the vertical axis; `fallback` while it points straight up or down.
float HeadingOf(const SceneObject& target, float fallback) {
    const Vec3 forward = target.Forward();
    if (std::abs(forward.x) + std::abs(forward.z) < 1e-4f) {
        return fallback;
    }
    return std::atan2(-forward.x, -forward.z);
}

// The body whose colliders make up the target's shape: on the target or above it.
const Rigidbody* BodyOf(const SceneObject& target) {
    for (const SceneObject* object = &target; object != nullptr; object = object->Parent()) {
        if (const auto* body = object->GetComponent<Rigidbody>()) {
            return body;
        }
    }
    return nullptr;
}

}  // namespace

void CameraRig::Describe(TypeBuilder<CameraRig>& type) {
    type.Field("target", &CameraRig::target);
    type.Field("offset", &CameraRig::offset);
    type.Field("lookOffset", &CameraRig::lookOffset);
    type.Field("followSharpness", &CameraRig::followSharpness);
    type.Field("headingSharpness", &CameraRig::headingSharpness);
    type.Field("turnRate", &CameraRig::turnRate);
    type.Field("allowsTopView", &CameraRig::allowsTopView);
    type.Field("topViewHeight", &CameraRig::topViewHeight);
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
    if (const SceneObject* followed = target.Get()) {
        heading_ = HeadingOf(*followed, heading_);
    }
    Object().SetPosition(ClearOfObstacles(DesiredPosition()));
    LookAt(LookPoint());
}

void CameraRig::LookAt(Vec3 point) {
    Object().SetRotation(LookRotation(point - Object().Position()));
}

bool CameraRig::InTopView() const {
    const Scene* scene = Object().GetScene();
    const DisplaySettings* display = scene != nullptr ? scene->GetEngine().FindSystem<DisplaySettings>() : nullptr;
    const bool chosen = allowsTopView && display != nullptr && display->topView;
    return chosen != viewSwitched_;
}

Vec3 CameraRig::EffectiveOffset() const {
    if (InTopView()) {
        // A little behind the target, so that the top of the screen is where the target heads.
        return {0, topViewHeight, 2};
    }
    const Scene* scene = Object().GetScene();
    const DisplaySettings* display = scene != nullptr ? scene->GetEngine().FindSystem<DisplaySettings>() : nullptr;
    if (display == nullptr) {
        return offset;
    }
    return {offset.x * display->cameraDistanceScale, offset.y * display->cameraHeightScale,
            offset.z * display->cameraDistanceScale};
}

Vec3 CameraRig::DesiredPosition() const {
    const SceneObject* followed = target.Get();
    return followed != nullptr ? followed->Position() + Yaw(heading_) * EffectiveOffset() : Object().Position();
}

Vec3 CameraRig::LookPoint() const {
    const SceneObject* followed = target.Get();
    if (followed == nullptr) {
        return Object().Position();
    }
    // Looking down, the target sits in the middle of the view.
    return followed->Position() + (InTopView() ? Vec3(0, 0, 0) : Yaw(heading_) * lookOffset);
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
    // Only in play: a key pressed over a paused game's panels leaves the view as it is.
    const InputState* input = GetEngine().FindSystem<InputState>();
    if (seconds > 0 && input != nullptr && input->Pressed(InputAction::Camera)) {
        viewSwitched_ = !viewSwitched_;
    }
    TurnTowardsTarget(seconds);
    // Frame-rate independent easing: the same share of the distance is left after each second.
    const float share = followSharpness > 0 ? 1.0f - std::exp(-followSharpness * seconds) : 1.0f;
    Object().SetPosition(ClearOfObstacles(glm::mix(Object().Position(), DesiredPosition(), share)));
    LookAt(LookPoint());
}

void CameraRig::TurnTowardsTarget(float seconds) {
    const float wanted = HeadingOf(*target, heading_);
    const float difference = std::remainder(wanted - heading_, 2 * glm::pi<float>());
    float turn =
        headingSharpness > 0 ? difference * (1.0f - std::exp(-headingSharpness * seconds)) : difference;
    if (turnRate > 0) {
        const float most = glm::radians(turnRate) * seconds;
        turn = std::clamp(turn, -most, most);
    }
    heading_ = std::remainder(heading_ + turn, 2 * glm::pi<float>());
}

Vec3 CameraRig::ClearOfObstacles(Vec3 wanted) const {
    const SceneObject* followed = target.Get();
    const PhysicsWorld* world = GetEngine().FindSystem<PhysicsWorld>();
    if (followed == nullptr || world == nullptr) {
        return wanted;
    }
    // The camera must see the target's middle, at the height it looks at.
    const Vec3 anchor = followed->Position() + Vec3(0, std::max(lookOffset.y, kClearance), 0);
    const Vec3 reach = wanted - anchor;
    const float length = glm::length(reach);
    if (length < 1e-3f) {
        return wanted;
    }
    const Vec3 flat(reach.x, 0, reach.z);
    const Vec3 back = glm::length(flat) > 1e-4f ? glm::normalize(flat) : Vec3(0, 0, 1);
    const float pitch = std::atan2(reach.y, glm::length(flat));
    const Rigidbody* own = BodyOf(*followed);
    Vec3 nearest = anchor;
    float nearestClear = -1;
    for (int step = 0; step <= kRiseSteps; ++step) {
        const float rise =
            std::max(pitch, pitch + (kSteepestRise - pitch) * static_cast<float>(step) / kRiseSteps);
        const Vec3 direction = back * std::cos(rise) + Vec3(0, std::sin(rise), 0);
        const auto hit =
            world->SweepCapsule(kClearance, 2 * kClearance, anchor, anchor + direction * length, own);
        if (!hit) {
            return step == 0 ? wanted : anchor + direction * length;
        }
        const float clear = hit->fraction * length;
        if (clear >= kMinimumDistance) {
            return anchor + direction * clear;
        }
        if (clear > nearestClear) {
            nearestClear = clear;
            nearest = anchor + direction * clear;
        }
    }
    return nearest;
}

}  // namespace furrow
