/*
 * Reads the finger's place in the ring and makes both the handle's position and the drive request
 * from that one reading. The deflection is stored unshaped; dead zone, sensitivity and inversion
 * affect only the request.
 */
#include "platform/vehicle/controls/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/ui/stick_ring.h"
#include "platform/ui/ui_rect.h"
#include "platform/vehicle/steering_tuning.h"

namespace furrow {

void Joystick::Describe(TypeBuilder<Joystick>& type) {
    type.Field("handle", &Joystick::handle);
}

VehicleInput Joystick::Drive(const Touch* finger, const InputState& input, double /*realSeconds*/) {
    const std::optional<StickRing> ring =
        finger != nullptr ? StickRing::Read(Object(), finger->position, input.ScreenSize()) : std::nullopt;
    // No finger and a ring that cannot be read end alike: centred handle, zero deflection, empty
    // request.
    if (!ring) {
        Rest();
        return {};
    }
    deflection_ = ring->deflection;
    ShowHandle(ring->knobOffset);

    const SteeringTuning& tuning = GetEngine().System<SteeringTuning>();
    // Forward and back take the dead zone alone; the player's sensitivity is for steering.
    const float forward = SteeringResponse{1, tuning.joystick.deadZone}.Apply(deflection_.y);
    VehicleInput request;
    request.steer = tuning.Oriented(tuning.joystick.Apply(deflection_.x));
    // The sign chooses the pedal, so the two are never pressed together: a forward of -0.6 gives
    // throttle 0 and brake 0.6.
    request.throttle = std::max(0.0f, forward);
    request.brake = std::max(0.0f, -forward);
    return request;
}

void Joystick::Rest() {
    deflection_ = {0, 0};
    ShowHandle({0, 0});
}

void Joystick::ShowHandle(Vec2 canvasOffset) {
    // An empty handle or one without a UiRect is skipped; the joystick still drives, only without
    // a moving knob.
    if (SceneObject* knob = handle.Get()) {
        if (auto* layout = knob->GetComponent<UiRect>()) {
            layout->offset = canvasOffset;
        }
    }
}

}  // namespace furrow
