#pragma once

#include "platform/component.h"
#include "platform/type_builder.h"
#include "platform/ui/touch_claim.h"
#include "platform/vehicle/vehicle_input.h"

namespace furrow {

class InputState;
struct Touch;

// Base of the on-screen controls that drive: each frame the finger that holds the control (if any)
// is turned into a VehicleInput for OnScreenDriveInput. A control that stops being live (its set
// hidden by the control scheme) takes its request back and returns to rest, so only the shown set
// drives. Without an InputState in the engine the control does nothing (said when it is enabled).
class DriveControl : public Component {
protected:
    void OnEnable() override;
    void OnFrame() final;
    void OnDisable() override;

    // This frame's request. `finger` is the touch holding the control, nullptr when none does;
    // `realSeconds` the frame's unscaled step, for controls that spring back.
    virtual VehicleInput Drive(const Touch* finger, const InputState& input, double realSeconds) = 0;
    // Back to the pose of an untouched control.
    virtual void Rest() {}

private:
    TouchClaim claim_;
};

}  // namespace furrow
