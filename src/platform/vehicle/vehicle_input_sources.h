#pragma once

#include "platform/vehicle/vehicle_input.h"

namespace furrow {

class InputState;

// The keyboard (W/Up drive, S/Down or Space brake and reverse, A/Left and D/Right steer) and the gamepad
// (right trigger drives, left trigger brakes, left stick steers) as one input.
VehicleInput ReadDeviceInput(const InputState& input);

// Two sources of input at once (the on-screen controls and the keyboard): on each axis the one
// pushed further wins, so neither source cancels the other.
VehicleInput CombineInputs(VehicleInput a, VehicleInput b);

// Throttle and steer to -1..1, brake to 0..1; what is not a number counts as 0.
VehicleInput ClampInput(VehicleInput input);

}  // namespace furrow
