/*
 * Shapes the size of a raw steering value and restores its sign last, so both sides respond alike.
 */
#include "platform/vehicle/steering_response.h"

#include <algorithm>
#include <cmath>

namespace furrow {

float SteeringResponse::Apply(float raw) const {
    if (!std::isfinite(raw)) {
        return 0;
    }
    const float zone = std::clamp(deadZone, 0.0f, kMaxDeadZone);
    const float gain = std::clamp(sensitivity, kMinSensitivity, kMaxSensitivity);
    // Zone 0.2 and raw 0.6 give 0.4 / 0.8 = 0.5.
    const float beyond = std::max(0.0f, std::min(std::abs(raw), 1.0f) - zone) / (1 - zone);
    return std::copysign(std::min(beyond * gain, 1.0f), raw);
}

}  // namespace furrow
