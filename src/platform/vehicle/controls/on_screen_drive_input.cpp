#include "platform/vehicle/controls/on_screen_drive_input.h"

#include <algorithm>
#include <cmath>

#include "platform/component.h"

namespace furrow {

void OnScreenDriveInput::Set(Component& control, VehicleInput input) {
    for (Contribution& contribution : contributions_) {
        if (contribution.control.Get() == &control) {
            contribution.input = input;
            return;
        }
    }
    // Contributions of destroyed controls are empty Refs; their slots are reused here.
    std::erase_if(contributions_, [](const Contribution& contribution) { return !contribution.control; });
    contributions_.push_back({Ref<Component>(control), input});
}

void OnScreenDriveInput::Clear(const Component& control) {
    std::erase_if(contributions_, [&control](const Contribution& contribution) {
        return contribution.control.Get() == &control;
    });
}

VehicleInput OnScreenDriveInput::Combined() const {
    VehicleInput combined;
    for (const Contribution& contribution : contributions_) {
        if (!contribution.control) {
            continue;
        }
        const VehicleInput& input = contribution.input;
        combined.steer += input.steer;
        if (std::abs(input.throttle) > std::abs(combined.throttle)) {
            combined.throttle = input.throttle;
        }
        combined.brake = std::max(combined.brake, input.brake);
    }
    combined.steer = std::clamp(combined.steer, -1.0f, 1.0f);
    return combined;
}

}  // namespace furrow
