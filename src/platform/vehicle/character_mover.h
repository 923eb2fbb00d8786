#pragma once

#include <optional>

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

class CapsuleCollider;
class Rigidbody;

// The on-foot player: walks over flat farmland in the direction of a joystick vector (or
// the keys and controls of the driving actions, the gamepad stick and the on-screen TouchStick),
// turning to face where it walks.
//
// The stick is read in the heading the view had when the stick took its direction (pressed, or
// turned by more than a few tens of degrees since), not in the view's heading of every step: the
// view swings round behind the farmer as he turns, and a stick read in a swinging view would walk
// him in circles. Held in one direction, the stick walks a straight line. It moves kinematically:
// it needs a CapsuleCollider and a kinematic Rigidbody on its object, slides along the solid
// colliders it meets, pushes dynamic bodies, and enters trigger volumes like any body. It keeps its
// height: no falling, no steps.
class CharacterMover : public Component {
public:
    // Metres per second at a full stick.
    float walkSpeed = 3.0f;
    // Degrees per second while turning to face the walking direction.
    float turnSpeed = 200.0f;
    // The stick's forward is this object's heading (the camera); world -Z while empty.
    Ref<SceneObject> viewFrom;
    bool readDeviceInput = true;

    static void Describe(TypeBuilder<CharacterMover>& type);

    // The on-screen joystick: +y forward, +x right, length up to 1. It holds until replaced.
    void SetMoveInput(Vec2 stick);
    Vec2 MoveInput() const { return stick_; }
    // The stick that walks towards `direction` (world, horizontal part) in the heading the stick
    // is read in now; length 1, or 0 for no direction.
    Vec2 StickTowards(Vec3 direction) const;
    // Metres per second of the last step, horizontal.
    Vec3 Velocity() const { return velocity_; }

protected:
    void OnPhysicsStep() override;

private:
    Vec2 GatherInput() const;
    float ViewHeading() const;
    // Radians about +Y the stick's forward points to this step.
    float StickHeading(Vec2 stick);
    // Where a move of `motion` from the capsule centre `from` ends, sliding along what it hits.
    Vec3 Slide(const CapsuleCollider& capsule, const Rigidbody& body, Vec3 from, Vec3 motion) const;
    void TurnTowards(Vec3 direction, float seconds);

    Vec2 stick_{0, 0};
    // The view's heading taken when the stick took its direction, and that direction (radians of
    // the stick, clockwise from its forward); no direction while the stick is at rest.
    float stickHeading_ = 0;
    std::optional<float> stickDirection_;
    Vec3 velocity_{0, 0, 0};
    bool warned_ = false;
};

}  // namespace furrow
