#pragma once

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// A follow camera's body: after every frame it moves its object towards a point behind the target
// and turns it to look at the target. The game's camera components set the target and the offsets
// (a chase view behind the tractor, a view from the side when parking).
class CameraRig : public Component {
public:
    Ref<SceneObject> target;
    // Metres from the target, along the target's heading frame (its yaw only): +Z is behind it.
    Vec3 offset{0, 4, 9};
    // The point looked at, in the same frame.
    Vec3 lookOffset{0, 1.5f, 0};
    // How fast the camera closes the distance, 1/s; 0 keeps it exactly on the point.
    float followSharpness = 4;

    static void Describe(TypeBuilder<CameraRig>& type);

    // A rotation whose forward (-Z) is `forward` and whose up is as close to `up` as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
    // Puts the camera on its point and looking at the target, without easing.
    void SnapToTarget();
    void LookAt(Vec3 point);
    // World positions of the camera's point and of the looked-at point now; the object's own
    // position when no target is set.
    Vec3 DesiredPosition() const;
    Vec3 LookPoint() const;

protected:
    void OnStart() override;
    void OnAfterFrame() override;
};

}  // namespace furrow
