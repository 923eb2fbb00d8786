/*
 * Gathers one request per on-screen control and hands their combination to the live vehicle
 * controllers. Controls write through Set and Clear during the frame; Animate then combines what
 * is stored and sends it on. The controllers found are cached while requests last, and requesting_
 * remembers the previous frame so that the end of a streak can be noticed.
 */
#include "platform/vehicle/controls/on_screen_drive_input.h"

#include <algorithm>
#include <cmath>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

namespace {

bool IsNone(const VehicleInput& input) {
    return input.throttle == 0 && input.brake == 0 && input.steer == 0;
}

// Walks the tree depth first and adds live controllers to `found`. An inactive object ends its
// whole branch, since its children cannot be active in the hierarchy either.
void CollectLive(const SceneObject& object, std::vector<Ref<VehicleController>>& found) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (VehicleController* controller = object.GetComponent<VehicleController>();
        controller && controller->IsLive()) {
        found.emplace_back(controller);
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectLive(object.Child(i), found);
    }
}

}  // namespace

void OnScreenDriveInput::Set(Component& control, VehicleInput input) {
    for (Contribution& contribution : contributions_) {
        if (contribution.control.Get() == &control) {
            contribution.input = input;
            return;
        }
    }
    // Contributions of destroyed controls are empty Refs; their slots are reused here.
    std::erase_if(contributions_, [](const Contribution& contribution) { return !contribution.control; });
    // Reached only by a control with no entry yet, which keeps one entry per control and prevents
    // its steer from being summed twice.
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
        // Left and right held together cancel, -1 + 1 = 0. The clamp waits until after the loop,
        // so that 1 + 1 - 1 gives 1 and not 0.
        combined.steer += input.steer;
        // Compared by magnitude but stored with its sign, so a negative throttle can win over a
        // weaker positive one.
        if (std::abs(input.throttle) > std::abs(combined.throttle)) {
            combined.throttle = input.throttle;
        }
        combined.brake = std::max(combined.brake, input.brake);
    }
    combined.steer = std::clamp(combined.steer, -1.0f, 1.0f);
    return combined;
}

bool OnScreenDriveInput::Requesting() const {
    return !IsNone(Combined());
}

void OnScreenDriveInput::Animate(const Time& /*time*/) {
    const VehicleInput request = Combined();
    const bool requesting = !IsNone(request);
    // Idle frames send nothing, which leaves the controllers' input alone when no on-screen
    // control is in use.
    if (!requesting && !requesting_) {
        return;
    }
    // A search through the scene happens only when a streak begins or the cached drivers no longer
    // serve. The closing empty request goes to the drivers already cached.
    if (requesting && (!requesting_ || !DriversStillLive())) {
        FindDrivers();
    }
    // The last request of a streak is the empty one, so no controller keeps a released pedal.
    for (const Ref<VehicleController>& driver : drivers_) {
        if (VehicleController* controller = driver.Get()) {
            controller->SetInput(request);
        }
    }
    requesting_ = requesting;
}

bool OnScreenDriveInput::DriversStillLive() const {
    // all_of is true for an empty list, so emptiness is tested separately; with no driver found,
    // the search repeats on each requesting frame until one turns up.
    return !drivers_.empty() && std::all_of(drivers_.begin(), drivers_.end(),
                                            [](const auto& driver) { return driver && driver->IsLive(); });
}

void OnScreenDriveInput::FindDrivers() {
    drivers_.clear();
    const Scene& scene = engine_.GetScene();
    for (int i = 0; i < scene.RootCount(); ++i) {
        CollectLive(scene.Root(i), drivers_);
    }
}

}  // namespace furrow
