/*
 * Applies one of four control schemes, each described by a constant row of a table. A button's
 * operation passes its row directly, while the stored choice is first matched to a row by text;
 * both then go through Apply. That method stores the choice, sets the shared vehicle settings and
 * switches every mark and on-screen set on or off. Since it sets all of them each time, it needs
 * no record of the scheme shown before.
 */
#include "settings/controls_changer.h"

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/vehicle/vehicle_settings.h"
#include "progress/prefs_keys.h"

namespace furrow {

// One row of the scheme table: what is stored, logged and shown.
struct ControlsChanger::Scheme {
    // Apply writes this text and ApplyStoredControls compares with it, so changing it would orphan
    // choices already stored.
    std::string_view stored;
    std::string_view logLine;
    // True selects the mobile controller in gyro mode, false the keyboard controller.
    bool mobile;
    // A pointer to member lets a constant row name its mark without a changer object; Apply
    // resolves it on its own instance.
    Ref<SceneObject> ControlsChanger::*mark;
    // These five flags follow the order of the SetActive calls at the end of Apply. The rows are
    // filled by position, so reordering the fields means reordering every row.
    bool steering;
    bool touchScreen;
    bool leftRight;
    bool joystick;
    bool gyro;
};

namespace {

using Scheme = ControlsChanger::Scheme;

// The log lines are the game's own, spelling included.
const Scheme kSteering{"Steering", "SteerigControl Enabled",
                       false,      &ControlsChanger::steeringActiveImg,
                       true,       true,
                       false,      false,
                       false};
// Shows two sets at once: the pedals, which the steering row also turns on, and the left and right
// buttons.
const Scheme kTouchScreen{"TouchScreen", "TouchControls Enabled",
                          false,         &ControlsChanger::touchScreenActiveImg,
                          false,         true,
                          true,          false,
                          false};
// Turns on the joystick set alone; the pedals shared by the two rows above stay hidden.
const Scheme kJoyStick{"JoyStick", "JoystickControl Enabled",
                       false,      &ControlsChanger::joystickActiveImg,
                       false,      false,
                       false,      true,
                       false};
// The one row with `mobile` set, so the only one that changes the mobile controller mode.
const Scheme kGyro{
    "Gyro", "GyroControls Enabled", true, &ControlsChanger::gyroActiveImg, false, false, false, false, true};

}  // namespace

void ControlsChanger::Describe(TypeBuilder<ControlsChanger>& type) {
    type.Field("steeringActiveImg", &ControlsChanger::steeringActiveImg).Required();
    type.Field("touchScreenActiveImg", &ControlsChanger::touchScreenActiveImg).Required();
    type.Field("joystickActiveImg", &ControlsChanger::joystickActiveImg).Required();
    type.Field("gyroActiveImg", &ControlsChanger::gyroActiveImg).Required();
    type.Field("steeringConttols", &ControlsChanger::steeringConttols).Required();
    type.Field("touchScreenControls", &ControlsChanger::touchScreenControls).Required();
    type.Field("leftrightControls", &ControlsChanger::leftrightControls).Required();
    type.Field("joystickControls", &ControlsChanger::joystickControls).Required();
    type.Field("gyroControls", &ControlsChanger::gyroControls).Required();
    type.Operation("SetSteeringControls", &ControlsChanger::SetSteeringControls);
    type.Operation("SetTouchScreenControls", &ControlsChanger::SetTouchScreenControls);
    type.Operation("SetJoyStickControls", &ControlsChanger::SetJoyStickControls);
    type.Operation("SetGyroControls", &ControlsChanger::SetGyroControls);
    type.Operation("ApplyStoredControls", &ControlsChanger::ApplyStoredControls);
}

// `instance` is set even when no stored scheme matches and nothing is applied.
void ControlsChanger::OnCreate() {
    instance = this;
    ApplyStoredControls();
}

void ControlsChanger::SetSteeringControls() {
    Apply(kSteering);
}
void ControlsChanger::SetTouchScreenControls() {
    Apply(kTouchScreen);
}
void ControlsChanger::SetJoyStickControls() {
    Apply(kJoyStick);
}
void ControlsChanger::SetGyroControls() {
    Apply(kGyro);
}

void ControlsChanger::ApplyStoredControls() {
    const std::string stored = GetEngine().System<PrefsStore>().GetString(PrefsKeys::Controls);
    // Case-sensitive, in this order; anything else is no choice yet.
    for (const Scheme* scheme : {&kSteering, &kTouchScreen, &kJoyStick, &kGyro}) {
        if (stored == scheme->stored) {
            // Goes through the full Apply, so the same text is stored again and the line logged
            // again; repeating the call ends in the same state.
            Apply(*scheme);
            return;
        }
    }
}

// The marks and sets are dereferenced without a check, which relies on all nine being assigned, as
// Describe requires.
void ControlsChanger::Apply(const Scheme& scheme) {
    GetEngine().System<PrefsStore>().SetString(PrefsKeys::Controls, scheme.stored);
    auto& settings = GetEngine().System<VehicleSettings>();
    if (scheme.mobile) {
        settings.controllerType = ControllerType::Mobile;
        settings.mobileControllerMode = MobileControllerMode::Gyro;
    } else {
        // The on-screen schemes leave the mobile mode as it was, gyro included.
        settings.controllerType = ControllerType::Keyboard;
    }
    GetLog().Debug(scheme.logLine);
    // Each row points to a different mark, so the comparison holds for exactly one of the four and
    // the other three are hidden.
    for (Ref<SceneObject> ControlsChanger::*mark :
         {&ControlsChanger::steeringActiveImg, &ControlsChanger::touchScreenActiveImg,
          &ControlsChanger::joystickActiveImg, &ControlsChanger::gyroActiveImg}) {
        (this->*mark)->SetActive(mark == scheme.mark);
    }
    // Going from "TouchScreen" to "JoyStick", for example, passes false, false, false, true,
    // false: the pedals and the left and right buttons go and the joystick appears.
    steeringConttols->SetActive(scheme.steering);
    touchScreenControls->SetActive(scheme.touchScreen);
    leftrightControls->SetActive(scheme.leftRight);
    joystickControls->SetActive(scheme.joystick);
    gyroControls->SetActive(scheme.gyro);
}

}  // namespace furrow
