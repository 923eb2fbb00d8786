#pragma once

#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/type_builder.h"
#include "platform/vehicle/controls/drive_control.h"

namespace furrow {

class SceneObject;

// An on-screen joystick: a finger drags the `handle` within the ring of the object's rectangle
// (radius: half its shorter side). Forward is throttle and back is brake (which reverses at
// standstill); sideways steers. Each axis ignores the player's dead zone (SteeringTuning::joystick)
// and reaches 1 at the ring; the steer goes through the player's sensitivity and inversion too.
// Let go, the handle is back in the centre and the request is none.
class Joystick : public DriveControl {
public:
    // A child with a UiRect anchored at the ring's centre; it is moved by its offset.
    Ref<SceneObject> handle;

    static void Describe(TypeBuilder<Joystick>& type);

    // The handle's position in the ring, each axis -1..1, +x right, +y forward (up the screen).
    Vec2 Deflection() const { return deflection_; }

protected:
    VehicleInput Drive(const Touch* finger, const InputState& input, double realSeconds) override;
    void Rest() override;

private:
    void ShowHandle(Vec2 canvasOffset);

    Vec2 deflection_{0, 0};
};

}  // namespace furrow
