#pragma once

#include "platform/math_types.h"

namespace furrow {

// One wheel of a raycast vehicle: a ray from the connection point straight down the body, a
// spring along it and a tyre at its end. Lengths in metres; spring values per kilogram of chassis
// mass (stiffness in 1/s², damping in 1/s).
struct RaycastWheel {
    // Top of the suspension in the vehicle object's local frame.
    Vec3 connection{0, 0, 0};
    float radius = 0.5f;
    float restLength = 0.3f;
    bool front = false;
    float stiffness = 20;
    float dampingRelaxation = 2.3f;
    float dampingCompression = 4.4f;
    // Grip: the largest sideways impulse is this times the wheel's load.
    float frictionSlip = 1.5f;
    // How much of the sideways tyre force rolls the body; 0 never rolls, 1 is a real car.
    float rollInfluence = 0.05f;
};

// Where a wheel is after a step, in world space.
struct WheelPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    bool grounded = false;
};

}  // namespace furrow
