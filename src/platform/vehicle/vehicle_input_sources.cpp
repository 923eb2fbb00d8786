#include "platform/vehicle/vehicle_input_sources.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input_state.h"

namespace furrow {

namespace {

float Further(float a, float b) {
    return std::abs(b) > std::abs(a) ? b : a;
}

float Clamped(float value, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

}  // namespace

VehicleInput ReadDeviceInput(const InputState& input) {
    // Keys count 1 while held and controller controls how far they are pulled, so a trigger drives
    // gently and the stick steers by how far it leans.
    VehicleInput devices;
    devices.throttle = input.Value(InputAction::Drive);
    devices.brake = input.Value(InputAction::Brake);
    devices.steer = input.Value(InputAction::SteerRight) - input.Value(InputAction::SteerLeft);
    return ClampInput(devices);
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
