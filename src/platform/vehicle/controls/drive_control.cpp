/*
 * Runs an on-screen control frame by frame: the claim yields the finger, the derived class's Drive
 * makes a request of it, and OnScreenDriveInput stores that until the next frame replaces it or
 * OnDisable removes it.
 */
#include "platform/vehicle/controls/drive_control.h"

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/vehicle/controls/on_screen_drive_input.h"

namespace furrow {

void DriveControl::OnEnable() {
    const Engine& engine = GetEngine();
    if (engine.FindSystem<InputState>() == nullptr || engine.FindSystem<OnScreenDriveInput>() == nullptr) {
        GetLog().Warning("[vehicle] " + Path() +
                         ": the engine has no touch input or on-screen drive input; " +
                         "this control does nothing");
    }
}

void DriveControl::OnFrame() {
    const Engine& engine = GetEngine();
    const InputState* input = engine.FindSystem<InputState>();
    OnScreenDriveInput* drive = engine.FindSystem<OnScreenDriveInput>();
    if (input == nullptr || drive == nullptr) {
        return;
    }
    const Touch* finger = claim_.Update(Object(), *input);
    // Also runs without a finger, so that the request after a release overwrites the held one.
    drive->Set(*this, Drive(finger, *input, GetTime().unscaledDeltaTime));
}

void DriveControl::OnDisable() {
    // A disabled control still exists, and Combined would go on counting its last request if it
    // stayed stored.
    if (auto* drive = GetEngine().FindSystem<OnScreenDriveInput>()) {
        drive->Clear(*this);
    }
    claim_.Release();
    Rest();
}

}  // namespace furrow
