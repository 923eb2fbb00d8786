/*
 * Each frame moves the arrow first and turns it second, so the direction to the target is measured
 * from the arrow's new position.
 */
#include "career/arrow_indicator.h"

#include <glm/geometric.hpp>

#include "platform/camera/camera_rig.h"
#include "platform/scene_object.h"

namespace furrow {

void ArrowIndicator::Describe(TypeBuilder<ArrowIndicator>& type) {
    type.Field("target", &ArrowIndicator::target);
    type.Field("rideAbove", &ArrowIndicator::rideAbove);
    type.Field("rideHeight", &ArrowIndicator::rideHeight);
}

void ArrowIndicator::OnCreate() {
    instance = this;
}

void ArrowIndicator::OnFrame() {
    RideAboveTheActiveOne();
    if (!target) {
        return;
    }
    const Vec3 toTarget = target->Position() - Object().Position();
    // On the target itself there is no direction to point in.
    if (glm::length(toTarget) > 1e-6f) {
        Object().SetRotation(CameraRig::LookRotation(toTarget));
    }
}

void ArrowIndicator::RideAboveTheActiveOne() {
    // List order is the priority: if entries 0 and 1 are both active, 0 wins and the return skips
    // 1. Empty references are passed over.
    for (const Ref<SceneObject>& ridden : rideAbove) {
        if (ridden && ridden->ActiveInHierarchy()) {
            Object().SetPosition(ridden->Position() + Vec3(0, rideHeight, 0));
            return;
        }
    }
}

}  // namespace furrow
