#pragma once

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/type_builder.h"
#include "platform/ui/touch_claim.h"

namespace furrow {

class SceneObject;

// The on-screen walking stick: a finger (or the mouse) that goes down on it drags the `knob` within
// the ring of the object's rectangle (radius: half its shorter side; further out the knob stays on
// the ring). Its value goes to the input (InputState::SetTouchStick) every frame, where the on-foot
// player reads it beside the keys and the gamepad stick. Inside `deadZone` the value is 0; beyond,
// it grows from 0 to 1 at the ring in the knob's direction. Let go or hidden, the knob is back in
// the centre and the value 0. The object needs an Image that is a raycast target to take touches.
class TouchStick : public Component {
public:
    // A child with a UiRect anchored at the ring's centre; it is moved by its offset.
    Ref<SceneObject> knob;
    // Share of the radius, 0..0.99, that counts as centred.
    float deadZone = 0.15f;

    static void Describe(TypeBuilder<TouchStick>& type);

    // This frame's value: -1..1 each axis, length at most 1, +x right, +y forward (up the screen).
    Vec2 Value() const { return value_; }

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    Vec2 Shaped(Vec2 deflection) const;
    void Centre();
    void ShowKnob(Vec2 canvasOffset);
    void Publish();

    TouchClaim claim_;
    Vec2 value_{0, 0};
};

}  // namespace furrow
