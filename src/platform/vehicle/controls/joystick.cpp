#include "platform/vehicle/controls/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/ui/stick_ring.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

void Joystick::Describe(TypeBuilder<Joystick>& type) {
    type.Field("handle", &Joystick::handle);
    type.Field("deadZone", &Joystick::deadZone);
}

VehicleInput Joystick::Drive(const Touch* finger, const InputState& input, double /*realSeconds*/) {
    const std::optional<StickRing> ring =
        finger != nullptr ? StickRing::Read(Object(), finger->position, input.ScreenSize()) : std::nullopt;
    if (!ring) {
        Rest();
        return {};
    }
    deflection_ = ring->deflection;
    ShowHandle(ring->knobOffset);

    const float forward = Shaped(deflection_.y);
    VehicleInput request;
    request.steer = Shaped(deflection_.x);
    request.throttle = std::max(0.0f, forward);
    request.brake = std::max(0.0f, -forward);
    return request;
}

void Joystick::Rest() {
    deflection_ = {0, 0};
    ShowHandle({0, 0});
}

float Joystick::Shaped(float axis) const {
    const float zone = std::clamp(deadZone, 0.0f, 0.99f);
    const float beyond = std::max(0.0f, std::abs(axis) - zone) / (1 - zone);
    return std::copysign(std::min(beyond, 1.0f), axis);
}

void Joystick::ShowHandle(Vec2 canvasOffset) {
    if (SceneObject* knob = handle.Get()) {
        if (auto* layout = knob->GetComponent<UiRect>()) {
            layout->offset = canvasOffset;
        }
    }
}

}  // namespace furrow
