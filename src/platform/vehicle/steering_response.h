#pragma once

namespace furrow {

// How a control scheme turns a raw steering value (-1..1: the joystick's lean, the wheel's angle
// over its lock, the device's tilt) into the vehicle's steer: travel inside `deadZone` around the
// centre counts as straight, the rest is stretched back to 0..1 and multiplied by `sensitivity`,
// then clamped to -1..1. Sensitivity 2 reaches full steer half way out; 0.5 never passes half.
struct SteeringResponse {
    static constexpr float kMinSensitivity = 0.5f;
    static constexpr float kMaxSensitivity = 2.0f;
    static constexpr float kMaxDeadZone = 0.5f;

    float sensitivity = 1;
    // Share of the travel, 0 .. kMaxDeadZone.
    float deadZone = 0;

    // A raw value that is not a number steers straight.
    float Apply(float raw) const;
};

}  // namespace furrow
