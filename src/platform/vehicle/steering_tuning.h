#pragma once

#include "platform/engine_system.h"
#include "platform/vehicle/steering_response.h"

namespace furrow {

// The player's steering settings, shared by every vehicle and kept across scene loads: the response
// of the on-screen joystick, the on-screen wheel and tilt steering, where tilt counts as straight,
// and whether those three steer the other way round. The touch arrow buttons, the keyboard and a
// controller are not tuned here (keys and controls are bound in the ActionMap). The controls read
// it every frame, so a change applies at once.
class SteeringTuning : public EngineSystem {
public:
    // The limit of tiltCentre either way: a device held further over cannot steer to that side.
    static constexpr float kMaxTiltCentre = 0.8f;

    // The joystick's dead zone also holds for its forward and back travel (throttle and brake).
    static constexpr SteeringResponse kJoystickDefault{1, 0.1f};
    static constexpr SteeringResponse kWheelDefault{1, 0};
    static constexpr SteeringResponse kTiltDefault{1, 0};

    SteeringResponse joystick = kJoystickDefault;
    SteeringResponse wheel = kWheelDefault;
    SteeringResponse tilt = kTiltDefault;
    // The raw tilt (InputState::Tilt) the player holds the device at for straight ahead.
    float tiltCentre = 0;
    // The joystick, the wheel and tilt steer left for right.
    bool invertSteer = false;

    // The steer of a raw tilt: measured from tiltCentre, each side stretched to its own end, then
    // through `tilt` and the inversion.
    float TiltSteer(float rawTilt) const;
    // `steer` of the joystick or the wheel, turned round when invertSteer is on.
    float Oriented(float steer) const { return invertSteer ? -steer : steer; }

    void ResetToDefaults();
};

}  // namespace furrow
