/*
 * Converts rotations between Euler angles in degrees and quaternions, going through glm's radians.
 */
#include "platform/math_types.h"

namespace furrow {

Quat QuatFromEulerDegrees(Vec3 degrees) { return Quat(glm::radians(degrees)); }

Vec3 EulerDegreesFromQuat(Quat rotation) { return glm::degrees(glm::eulerAngles(rotation)); }

}  // namespace furrow
