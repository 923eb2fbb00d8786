#pragma once

#include <vector>

#include "platform/engine_system.h"
#include "platform/ref.h"
#include "platform/vehicle/vehicle_input.h"

namespace furrow {

class Component;
class Engine;
class VehicleController;

// What the on-screen controls (wheel, joystick, pedals, touch buttons) ask of the driven vehicle.
// Each control keeps one contribution here while it is live and takes it back when it stops being
// live, so a hidden control set never drives. Several controls add up: a wheel steers while a pedal
// is held with another finger.
//
// After the frame's OnFrame the sum becomes the input (SetInput) of every live VehicleController:
// the driven tractor is the one whose controller is enabled, parked ones keep theirs disabled. The
// keyboard and gamepad reach the controller on their own, beside this.
class OnScreenDriveInput : public EngineSystem {
public:
    explicit OnScreenDriveInput(Engine& engine) : engine_(engine) {}

    // Replaces the earlier contribution of `control`.
    void Set(Component& control, VehicleInput input);
    void Clear(const Component& control);

    // Steer: the sum, clamped to -1..1. Throttle and brake: the strongest request.
    VehicleInput Combined() const;
    // Some control asks for something (a finger holds a pedal, or a wheel not yet back to straight).
    bool Requesting() const;

    void Animate(const Time& time) override;

private:
    struct Contribution {
        Ref<Component> control;
        VehicleInput input;
    };

    bool DriversStillLive() const;
    void FindDrivers();

    Engine& engine_;
    std::vector<Contribution> contributions_;
    // The live controllers the current request goes to; looked up again when a request begins
    // and when one of them stops being live, not every frame (a field of crops is a big scene).
    std::vector<Ref<VehicleController>> drivers_;
    bool requesting_ = false;
};

}  // namespace furrow
