#pragma once

#include <vector>

#include "platform/engine_system.h"
#include "platform/ref.h"
#include "platform/vehicle/vehicle_input.h"

namespace furrow {

class Component;

// What the on-screen controls (wheel, joystick, pedals, touch buttons) ask of the driven vehicle.
// Each control keeps one contribution here while it is live and takes it back when it stops being
// live, so a hidden control set never drives. Several controls add up: a wheel steers while a pedal
// is held with another finger.
class OnScreenDriveInput : public EngineSystem {
public:
    // Replaces the earlier contribution of `control`.
    void Set(Component& control, VehicleInput input);
    void Clear(const Component& control);

    // Steer: the sum, clamped to -1..1. Throttle and brake: the strongest request.
    VehicleInput Combined() const;

private:
    struct Contribution {
        Ref<Component> control;
        VehicleInput input;
    };

    std::vector<Contribution> contributions_;
};

}  // namespace furrow
