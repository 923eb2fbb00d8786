#pragma once

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

class CapsuleCollider;
class Rigidbody;

// The on-foot player: walks over flat farmland in the direction of a joystick vector (or
// WASD/arrows, the gamepad stick and the on-screen TouchStick), turning to face where it walks. It moves
// kinematically: it needs a CapsuleCollider and a kinematic Rigidbody on its object, slides along the solid
// colliders it meets, pushes dynamic bodies, and enters trigger volumes like any body. It keeps its
// height: no falling, no steps.
class CharacterMover : public Component {
public:
    // Metres per second at a full stick.
    float walkSpeed = 3.0f;
    // Degrees per second while turning to face the walking direction.
    float turnSpeed = 540.0f;
    // The stick's forward is this object's heading (the camera); world -Z while empty.
    Ref<SceneObject> viewFrom;
    bool readDeviceInput = true;

    static void Describe(TypeBuilder<CharacterMover>& type);

    // The on-screen joystick: +y forward, +x right, length up to 1. It holds until replaced.
    void SetMoveInput(Vec2 stick);
    Vec2 MoveInput() const { return stick_; }
    // Metres per second of the last step, horizontal.
    Vec3 Velocity() const { return velocity_; }

protected:
    void OnPhysicsStep() override;

private:
    Vec2 GatherInput() const;
    // Where a move of `motion` from the capsule centre `from` ends, sliding along what it hits.
    Vec3 Slide(const CapsuleCollider& capsule, const Rigidbody& body, Vec3 from, Vec3 motion) const;
    void TurnTowards(Vec3 direction, float seconds);

    Vec2 stick_{0, 0};
    Vec3 velocity_{0, 0, 0};
    bool warned_ = false;
};

}  // namespace furrow
