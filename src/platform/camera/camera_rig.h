#pragma once

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// A follow camera's body: after every frame it moves its object towards a point behind the target
// and turns it to look a little ahead of the target. The point turns with the target's heading
// (yaw only, so bumps do not shake the view), so that the view stays behind a tractor through a
// U-turn and a left turn is always a left turn on screen. The rig's heading follows the target's
// smoothly and at a bounded rate: a farmer who spins on the spot does not spin the view.
//
// The camera never ends up inside a solid collider other than the target's own: when something
// stands between the target and the camera's point, the camera rises over the target and, where
// that is blocked too, comes in as close as the obstacle allows.
class CameraRig : public Component {
public:
    Ref<SceneObject> target;
    // Metres from the target, along the rig's heading frame: +Z is behind it.
    Vec3 offset{0, 4, 9};
    // The point looked at, in the same frame (-Z is ahead of the target).
    Vec3 lookOffset{0, 1.5f, 0};
    // How fast the camera closes the distance, 1/s; 0 keeps it exactly on the point.
    float followSharpness = 4;
    // How fast the rig's heading closes on the target's, 1/s; 0 turns it with the target at once.
    float headingSharpness = 3;
    // Degrees per second the rig's heading turns at most; 0 for no limit.
    float turnRate = 0;
    // Whether the player's top view (DisplaySettings) applies to this camera, and how many metres
    // over the target it then looks down from.
    bool allowsTopView = false;
    float topViewHeight = 22;

    static void Describe(TypeBuilder<CameraRig>& type);

    // A rotation whose forward (-Z) is `forward` and whose up is as close to `up` as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));
    // Puts the camera on its point and looking ahead of the target, its heading the target's,
    // without easing.
    void SnapToTarget();
    void LookAt(Vec3 point);
    // Looking down on the target: the player's top view where allowed, or the other view after an
    // odd number of Camera actions.
    bool InTopView() const;
    // The offset in use: `offset` scaled by the player's camera distance and height, or the top view.
    // The Camera action (InputAction::Camera) switches between the two while the game runs: to the
    // top view from behind, back from it, whatever the camera starts with.
    Vec3 EffectiveOffset() const;
    // World positions of the camera's point (before any obstacle moves it) and of the looked-at
    // point now; the object's own position when no target is set.
    Vec3 DesiredPosition() const;
    Vec3 LookPoint() const;
    // Radians about +Y of the rig's heading frame (0: looking along -Z).
    float Heading() const { return heading_; }

protected:
    void OnStart() override;
    void OnAfterFrame() override;

private:
    void TurnTowardsTarget(float seconds);
    // `wanted`, or the nearest place from which the camera sees the target past solid colliders.
    Vec3 ClearOfObstacles(Vec3 wanted) const;

    float heading_ = 0;
    // The player switched the view with the Camera action (an odd number of times).
    bool viewSwitched_ = false;
};

}  // namespace furrow
