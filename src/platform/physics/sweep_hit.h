#pragma once

#include "platform/math_types.h"

namespace furrow {

// The first solid thing a moving shape or a ray meets.
struct SweepHit {
    // 0 at the start of the move, 1 at its end.
    float fraction = 1;
    Vec3 point{0, 0, 0};
    // Out of the surface that was hit, unit length.
    Vec3 normal{0, 1, 0};
};

}  // namespace furrow
