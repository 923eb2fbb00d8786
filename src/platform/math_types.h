#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace furrow {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// A rotation from Euler angles in degrees (pitch about x, yaw about y, roll about z).
Quat QuatFromEulerDegrees(Vec3 degrees);
Vec3 EulerDegreesFromQuat(Quat rotation);

}  // namespace furrow
