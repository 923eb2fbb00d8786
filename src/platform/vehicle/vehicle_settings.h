#pragma once

#include <cstdint>

#include "platform/engine_system.h"

namespace furrow {

// Where the driver's input comes from: keys and buttons (also the on-screen wheel, buttons and
// joystick, which act like keys), or a phone's own sensors.
enum class ControllerType : std::uint8_t { Keyboard, Mobile };

// Which mobile input steers while the controller type is Mobile. Gyro steers from the device's
// tilt; the others steer from what the on-screen controls write into the vehicle's input.
enum class MobileControllerMode : std::uint8_t { Touch, SteeringWheel, Joystick, Gyro };

// The vehicle package's settings, shared by every vehicle of the engine and kept across scene
// loads (they live with the engine, not with a scene). The control schemes write them; each
// VehicleController reads them every physics step.
class VehicleSettings : public EngineSystem {
public:
    ControllerType controllerType = ControllerType::Keyboard;
    MobileControllerMode mobileControllerMode = MobileControllerMode::Touch;

    // Mobile controller type in gyro mode: steering follows the device's tilt.
    bool SteersFromTilt() const {
        return controllerType == ControllerType::Mobile && mobileControllerMode == MobileControllerMode::Gyro;
    }
};

}  // namespace furrow
