/*
 * Runs the demo tractor through three phases kept in two flags: idle until the warm-up routine
 * sets driving_, then on autopilot, then under the player once playerDriving_ is set, which
 * nothing here clears again. The physics step gives the VehicleController its input during the
 * autopilot phase only. Trigger contacts switch crops off and count those of the row in rowCut_,
 * and that count is what stops the autopilot and schedules the report.
 */
#include "desktop/demo/demo_harvester.h"

#include <algorithm>
#include <cstdio>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/controls/on_screen_drive_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

namespace {

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

bool IsCrop(const SceneObject& object) {
    return object.Tag() == "Wheat" || object.Tag() == "Cotton" || object.Tag() == "Grass";
}

}  // namespace

void DemoHarvester::Describe(TypeBuilder<DemoHarvester>& type) {
    type.Field("speed", &DemoHarvester::speed);
    type.Field("row", &DemoHarvester::row).Required();
    type.Operation("ReportRow", &DemoHarvester::ReportRow);
}

void DemoHarvester::OnStart() {
    GetLog().Info(Object().Name() + " starts its engine");
    StartRoutine("WaitEngineWarm", WaitEngineWarm());
}

void DemoHarvester::OnPhysicsStep() {
    auto* controller = Object().GetComponent<VehicleController>();
    if (controller == nullptr || !driving_ || playerDriving_) {
        return;
    }
    // Checked before steering, so the autopilot never writes over the player's first step. The
    // empty input replaces its last throttle and steering; later steps return above without
    // touching the controller.
    if (PlayerTookTheWheel()) {
        playerDriving_ = true;
        controller->SetInput({});
        GetLog().Info(Object().Name() + ": the player drives");
        return;
    }
    Autopilot(*controller);
}

void DemoHarvester::OnTriggerEnter(Collider& other) {
    SceneObject& crop = other.Object();
    if (!driving_ || !IsCrop(crop) || !crop.ActiveSelf()) {
        return;
    }
    // A switched-off crop leaves the physics world without an exit and is never cut again.
    crop.SetActive(false);
    if (AudioSource* sound = Object().GetComponent<AudioSource>()) {
        sound->PlayOneShot("crop_cut", 0.5f);
    }
    // The increment stands last, so only direct children of the row count; other crops are cut but
    // not counted. With five children the fifth cut gives 5 == 5.
    if (row && crop.Parent() == row.Get() && ++rowCut_ == row->ChildCount()) {
        GetLog().Info(Object().Name() + " cut the last crop of " + row->Name() + " at " +
                      Seconds(GetTime().time));
        DelayedCall("ReportRow", 0.5);
    }
}

void DemoHarvester::ReportRow() {
    GetLog().Info(Object().Name() + " finished " + row->Name() + ": " + std::to_string(rowCut_) +
                  " crops in " + Seconds(GetTime().time));
}

Routine DemoHarvester::WaitEngineWarm() {
    co_await WaitSeconds{1.0};
    GetLog().Info(Object().Name() + " drives off at " + Seconds(GetTime().time));
    driving_ = true;
}

bool DemoHarvester::PlayerTookTheWheel() const {
    if (GetEngine().System<OnScreenDriveInput>().Requesting()) {
        return true;
    }
    const InputState* input = GetEngine().FindSystem<InputState>();
    if (input == nullptr) {
        return false;
    }
    for (const InputAction action :
         {InputAction::Drive, InputAction::Brake, InputAction::SteerLeft, InputAction::SteerRight}) {
        if (input->Held(action)) {
            return true;
        }
    }
    return false;
}

void DemoHarvester::Autopilot(VehicleController& controller) {
    // A missing row counts as done, as does an empty one (0 >= 0), and the tractor then gets
    // neutral input.
    const bool rowDone = !row || rowCut_ >= row->ChildCount();
    if (rowDone) {
        controller.SetInput({});
        return;
    }
    // Hold the speed, and steer back onto the row's line when the tractor drifts off it.
    const SceneObject& tractor = Object();
    const float rowX = row->ChildCount() > 0 ? row->Child(0).Position().x : tractor.Position().x;
    const float drift = tractor.Position().x - rowX;
    // Proportional throttle: at speed 4, moving at 3.4 gives 0.6, anything below 3 gives full
    // throttle, and 4 or faster gives 0 without braking.
    const float throttle = std::clamp(speed - controller.ForwardSpeed(), 0.0f, 1.0f);
    // The heading term eases the turn as the tractor points back to the line: with a drift of 0.5,
    // Forward().x of 0.1 steers -0.4, but -0.1 steers 0.
    const float steer = std::clamp(-(2.0f * tractor.Forward().x + 0.4f * drift), -1.0f, 1.0f);
    controller.SetInput({throttle, 0, steer});
}

}  // namespace furrow
