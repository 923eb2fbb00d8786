#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// Switches between the four control schemes (steering wheel, touch buttons, joystick, tilt): stores
// the choice under "Controls", sets the vehicle package's VehicleSettings, shows the scheme's
// on-screen set and the mark on its button, and hides the others. The stored scheme is applied when
// the changer is created; the career controller applies it again through `instance` when play
// starts. A stored text that is not exactly one of "Steering", "TouchScreen", "JoyStick", "Gyro"
// applies nothing: every set, mark and setting stays as it was.
class ControlsChanger : public Component {
public:
    static inline Ref<ControlsChanger> instance;

    // The marks on the four scheme buttons; one is shown.
    Ref<SceneObject> steeringActiveImg;
    Ref<SceneObject> touchScreenActiveImg;
    Ref<SceneObject> joystickActiveImg;
    Ref<SceneObject> gyroActiveImg;
    // The on-screen wheel.
    Ref<SceneObject> steeringConttols;
    // The pedals, shared by the wheel and touch-button schemes.
    Ref<SceneObject> touchScreenControls;
    // The left and right buttons of the touch-button scheme.
    Ref<SceneObject> leftrightControls;
    Ref<SceneObject> joystickControls;
    // What the tilt scheme shows (its pedals).
    Ref<SceneObject> gyroControls;

    static void Describe(TypeBuilder<ControlsChanger>& type);

protected:
    void OnCreate() override;

public:
    void SetSteeringControls();
    void SetTouchScreenControls();
    void SetJoyStickControls();
    void SetGyroControls();
    // Calls the set operation of the stored scheme, if it names one.
    void ApplyStoredControls();

    // A row of the scheme table (in the source file).
    struct Scheme;

private:
    void Apply(const Scheme& scheme);
};

}  // namespace furrow
