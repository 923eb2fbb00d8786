#include "platform/vehicle/steering_tuning.h"

#include <algorithm>
#include <cmath>

namespace furrow {

float SteeringTuning::TiltSteer(float rawTilt) const {
    if (!std::isfinite(rawTilt)) {
        return 0;
    }
    const float centre =
        std::isfinite(tiltCentre) ? std::clamp(tiltCentre, -kMaxTiltCentre, kMaxTiltCentre) : 0;
    const float raw = std::clamp(rawTilt, -1.0f, 1.0f);
    // Held off level, the device has less travel to one side than to the other; each side is
    // stretched so that its end is full steer.
    const float fromCentre = raw >= centre ? (raw - centre) / (1 - centre) : (raw - centre) / (1 + centre);
    return Oriented(tilt.Apply(fromCentre));
}

void SteeringTuning::ResetToDefaults() {
    joystick = kJoystickDefault;
    wheel = kWheelDefault;
    tilt = kTiltDefault;
    tiltCentre = 0;
    invertSteer = false;
}

}  // namespace furrow
