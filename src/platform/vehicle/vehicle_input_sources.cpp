#include "platform/vehicle/vehicle_input_sources.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_state.h"

namespace furrow {

namespace {

float Axis(bool negative, bool positive) {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

float Further(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
}

float Clamped(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

}  // namespace

VehicleInput ReadDeviceInput(const InputState& input) {
    VehicleInput keys;
    keys.throttle = (input.Held(Key::W) || input.Held(Key::Up)) ? 1.0f : 0.0f;
    keys.brake = (input.Held(Key::S) || input.Held(Key::Down) || input.Held(Key::Space)) ? 1.0f : 0.0f;
    keys.steer =
        Axis(input.Held(Key::A) || input.Held(Key::Left), input.Held(Key::D) || input.Held(Key::Right));
    VehicleInput pad;
    pad.throttle = input.RightTrigger();
    pad.brake = input.LeftTrigger();
    pad.steer = input.Stick().x;
    return CombineInputs(keys, pad);
}

VehicleInput CombineInputs(VehicleInput a, VehicleInput b) {
    a = ClampInput(a);
    b = ClampInput(b);
    return VehicleInput{Further(a.throttle, b.throttle), Further(a.brake, b.brake),
                        Further(a.steer, b.steer)};
}

VehicleInput ClampInput(VehicleInput input) {
    return VehicleInput{Clamped(input.throttle, -1, 1), Clamped(input.brake, 0, 1),
                        Clamped(input.steer, -1, 1)};
}

}  // namespace furrow
