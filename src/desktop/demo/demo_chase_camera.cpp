/*
 * Moves its object towards a place beside the target after each frame and turns it to face a point
 * above the target.
 */
#include "desktop/demo/demo_chase_camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene_object.h"
#include "platform/time.h"

namespace furrow {

void DemoChaseCamera::Describe(TypeBuilder<DemoChaseCamera>& type) {
    type.Field("target", &DemoChaseCamera::target).Required();
    type.Field("offset", &DemoChaseCamera::offset);
    type.Field("lookHeight", &DemoChaseCamera::lookHeight);
    type.Field("lag", &DemoChaseCamera::lag);
}

void DemoChaseCamera::OnStart() {
    // A blend of 1 jumps straight to the place, so the view does not glide in at the start.
    Place(1);
}

void DemoChaseCamera::OnAfterFrame() {
    const double seconds = GetTime().unscaledDeltaTime;
    // The blend depends on time, not on the number of frames: with a lag of 0.25, one frame of
    // 0.25 s covers half the distance, and so do two of 0.125 s. A lag of zero would divide by
    // zero, so it jumps instead.
    Place(lag > 0 ? static_cast<float>(1 - std::pow(0.5, seconds / lag)) : 1.0f);
}

void DemoChaseCamera::Place(float blend) {
    const Vec3 anchor = target->Position();
    const Vec3 position = glm::mix(Object().Position(), anchor + offset, blend);
    const Vec3 focus = anchor + Vec3(0, lookHeight, 0);
    Object().SetPosition(position);
    // Looking along -z of the camera's own frame towards the focus.
    const glm::mat4 view = glm::lookAt(position, focus, Vec3(0, 1, 0));
    // lookAt maps the world into the camera's frame; its inverse holds the camera's own rotation
    // in the world.
    Object().SetRotation(glm::quat_cast(glm::inverse(view)));
}

}  // namespace furrow
