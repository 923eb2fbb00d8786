#pragma once

namespace furrow {

// What the driver asks of a vehicle this frame, whichever control scheme, keyboard or gamepad
// filled it. All values are clamped to their ranges by the vehicle.
struct VehicleInput {
    // 0 (none) .. 1 (full) forward drive; negative values drive backwards.
    float throttle = 0;
    // 0 .. 1. Held at standstill it reverses.
    float brake = 0;
    // -1 (full left) .. 1 (full right).
    float steer = 0;
};

}  // namespace furrow
