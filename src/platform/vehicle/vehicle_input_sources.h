#pragma once

#include "platform/vehicle/vehicle_input.h"

namespace furrow {

class InputState;

// The keyboard and the controller as one input, through the actions they are bound to: Drive,
// Brake (which reverses at a stop) and SteerLeft / SteerRight (see ActionMap for the defaults).
VehicleInput ReadDeviceInput(const InputState& input);

// Two sources of input at once (the on-screen controls and the keyboard): on each axis the one
// pushed further wins, so neither source cancels the other.
VehicleInput CombineInputs(VehicleInput a, VehicleInput b);

// Throttle and steer to -1..1, brake to 0..1; what is not a number counts as 0.
VehicleInput ClampInput(VehicleInput input);

}  // namespace furrow
