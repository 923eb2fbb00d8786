#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "platform/math_types.h"

namespace furrow {

// The part of the screen where the sky looks different from its horizon colour, which the frame
// is cleared to: above the horizon, and everywhere when the sun is low enough for its glow to
// reach below it. The sky is drawn over that part only, so the pixels under the horizon — nearly
// all covered by the ground — cost a software renderer nothing for it.
class SkyRegion {
public:
    // Corners of a convex polygon in normalised device coordinates (x and y in -1 .. 1), counter-
    // clockwise, ready for a triangle fan: none when no sky shows, at most five. The view ray of a
    // screen point runs from `eye` to that point on the far plane, as the sky shader takes it.
    static std::vector<glm::vec2> Corners(const glm::mat4& inverseViewProjection, Vec3 eye,
                                          Vec3 sunDirection);
};

}  // namespace furrow
