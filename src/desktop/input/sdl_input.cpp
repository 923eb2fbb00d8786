/*
 * Translates each SDL event into calls on the shared InputState, and reports separately what a
 * window event or F11 asks of the application. Handle is the entry point: it scales positions to
 * framebuffer pixels and passes keys, axes and window events to their own handlers. State that SDL
 * delivers piecemeal, such as single stick axes, modifier sides, finger ids and focus, is kept in
 * members so that whole values can be sent on. Tilt is the exception to this event-driven path:
 * sensor events only store a value, and Update chooses between it and the Q/E emulation once per
 * frame.
 */
#include "desktop/input/sdl_input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/input/input_state.h"

namespace furrow {

namespace {

// Gives nothing for a key the engine has no name for, and HandleKey then drops the event.
std::optional<Key> KeyFor(SDL_Scancode scancode) {
    // Scancodes: keys are bound by their place on the keyboard, so WASD sit under the same fingers
    // on every layout.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // Relies on Key listing its letters in the same unbroken order as SDL: SDL_SCANCODE_C is
        // two past A, so it becomes the Key two past Key::A. The digit and function key ranges
        // below need the same.
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    }
    // Zero is left to the table, because SDL numbers it after 9 instead of before 1.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<Key>(static_cast<int>(Key::Num1) + (scancode - SDL_SCANCODE_1));
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (scancode - SDL_SCANCODE_F1));
    }
    struct Pair {
        SDL_Scancode scancode;
        Key key;
    };
    static constexpr Pair kOthers[] = {
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_INSERT, Key::Insert},
        {SDL_SCANCODE_DELETE, Key::Delete},
        {SDL_SCANCODE_HOME, Key::Home},
        {SDL_SCANCODE_END, Key::End},
        {SDL_SCANCODE_PAGEUP, Key::PageUp},
        {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
        {SDL_SCANCODE_MINUS, Key::Minus},
        {SDL_SCANCODE_EQUALS, Key::Equals},
        {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
        {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
        {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
        {SDL_SCANCODE_APOSTROPHE, Key::Apostrophe},
        {SDL_SCANCODE_COMMA, Key::Comma},
        {SDL_SCANCODE_PERIOD, Key::Period},
        {SDL_SCANCODE_SLASH, Key::Slash},
        {SDL_SCANCODE_BACKSLASH, Key::Backslash},
        {SDL_SCANCODE_GRAVE, Key::Grave},
    };
    for (const Pair& pair : kOthers) {
        if (pair.scancode == scancode) {
            return pair.key;
        }
    }
    return std::nullopt;
}

// Buttons with no counterpart in GamepadButton, such as the guide button and the stick clicks,
// give nothing and are ignored.
std::optional<GamepadButton> ButtonFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::Y;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DPadRight;
        default:
            return std::nullopt;
    }
}

// Turns a raw axis value into -1 to 1 with the dead zone cut out. A raw 16384 is about 0.5 and
// becomes (0.5 - 0.15) / 0.85, about 0.41; a raw 3277 is about 0.1 and becomes 0. Full travel
// still reaches 1.
float StickValue(Sint16 raw) {
    // The raw range is lopsided: -32768 divides to slightly beyond -1, hence the clamp.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float magnitude = std::abs(value);
    if (magnitude < SdlInput::kStickDeadZone) {
        return 0;
    }
    // Rescaled so that leaving the dead zone starts from 0 instead of jumping.
    return std::copysign((magnitude - SdlInput::kStickDeadZone) / (1 - SdlInput::kStickDeadZone), value);
}

// Sideways gravity of a phone held in landscape as a steering value: half a g is full lock.
float TiltFromAcceleration(float sideways) {
    // A sideways pull of 2.45 m/s², a quarter of a g, gives about 0.5.
    return std::clamp(sideways / (SDL_STANDARD_GRAVITY * 0.5f), -1.0f, 1.0f);
}

}  // namespace

// The two maps own their open handles, so each is closed here once; copying is disabled because a
// copy would close them again.
SdlInput::~SdlInput() {
    for (const auto& [id, controller] : controllers_) {
        SDL_GameControllerClose(controller);
    }
    for (const auto& [id, sensor] : sensors_) {
        SDL_SensorClose(sensor);
    }
}

void SdlInput::OpenDevices() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            if (SDL_GameController* controller = SDL_GameControllerOpen(i)) {
                // The result is ignored on purpose of fallback: a controller without an
                // accelerometer sends no such events, and its sticks and buttons work all the
                // same.
                SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
                // Devices are opened by index, which can shift as others come and go, so the map
                // is keyed by the instance id, which stays with the device and is what its removal
                // event carries.
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
            }
        }
    }
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            if (SDL_Sensor* sensor = SDL_SensorOpen(i)) {
                sensors_[SDL_SensorGetInstanceID(sensor)] = sensor;
            }
        }
    }
}

void SdlInput::SetScreenSize(Vec2 pixels) {
    // Kept here as well because finger positions arrive as fractions of the window and are
    // multiplied by this size.
    screen_ = pixels;
    input_.SetScreenSize(pixels);
}

// SDL's finger ids can be arbitrary 64-bit values, so each finger gets the next small number on
// first sight, starting at 1 because the mouse holds 0. Numbers are not reused after a finger
// lifts.
int SdlInput::TouchIdFor(SDL_FingerID finger) {
    auto found = fingers_.find(finger);
    if (found == fingers_.end()) {
        found = fingers_.emplace(finger, nextFingerId_++).first;
    }
    return found->second;
}

WindowRequest SdlInput::HandleWindow(const SDL_WindowEvent& window) {
    // Compared with the state after the event, so a request goes out only when the window changes
    // between away and back. Minimising may send both a focus loss and a minimise: the first
    // returns Pause, the second None. Resume waits until both flags are clear.
    const bool wasAway = focusLost_ || minimised_;
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusLost_ = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back maximised, so this also ends the minimised state.
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
        default:
            return WindowRequest::None;
    }
    const bool away = focusLost_ || minimised_;
    if (away == wasAway) {
        return WindowRequest::None;
    }
    return away ? WindowRequest::Pause : WindowRequest::Resume;
}

WindowRequest SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return WindowRequest::Quit;
        case SDL_WINDOWEVENT:
            return HandleWindow(event.window);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event.key);
            // Skipping repeats keeps a held F11 from switching back and forth. The key still
            // reaches InputState through HandleKey.
            return event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                           event.key.keysym.scancode == SDL_SCANCODE_F11
                       ? WindowRequest::ToggleFullscreen
                       : WindowRequest::None;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; they are taken as touches only.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                // Mouse positions come in window units: with a pixel scale of 2, x = 100 becomes
                // 200.
                input_.TouchDown(0, {static_cast<float>(event.button.x) * pixelScale_.x,
                                     static_cast<float>(event.button.y) * pixelScale_.y});
            }
            return WindowRequest::None;
        case SDL_MOUSEWHEEL: {
            // SDL inverts the values when the system's scroll direction is flipped; negating them
            // restores the sense of the wheel itself.
            const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                   : event.wheel.preciseY;
            input_.TurnWheel({static_cast<float>(event.wheel.mouseX) * pixelScale_.x,
                              static_cast<float>(event.wheel.mouseY) * pixelScale_.y},
                             notches);
            return WindowRequest::None;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Sent whether or not the button is down, so touch 0 can move without being
                // pressed.
                input_.TouchMove(0, {static_cast<float>(event.motion.x) * pixelScale_.x,
                                     static_cast<float>(event.motion.y) * pixelScale_.y});
            }
            return WindowRequest::None;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                // TouchUp takes no position, so the touch is first moved to where the button was
                // released.
                input_.TouchMove(0, {static_cast<float>(event.button.x) * pixelScale_.x,
                                     static_cast<float>(event.button.y) * pixelScale_.y});
                input_.TouchUp(0);
            }
            return WindowRequest::None;
        case SDL_FINGERDOWN:
            // Finger coordinates are normalised: x = 0.5 on a 1280 pixel wide screen is 640.
            input_.TouchDown(TouchIdFor(event.tfinger.fingerId),
                             {event.tfinger.x * screen_.x, event.tfinger.y * screen_.y});
            return WindowRequest::None;
        case SDL_FINGERMOTION:
            input_.TouchMove(TouchIdFor(event.tfinger.fingerId),
                             {event.tfinger.x * screen_.x, event.tfinger.y * screen_.y});
            return WindowRequest::None;
        case SDL_FINGERUP: {
            const int id = TouchIdFor(event.tfinger.fingerId);
            input_.TouchMove(id, {event.tfinger.x * screen_.x, event.tfinger.y * screen_.y});
            input_.TouchUp(id);
            // Forgotten only after the release has been sent under the old number; if SDL uses
            // this finger id again, it counts as a new touch.
            fingers_.erase(event.tfinger.fingerId);
            return WindowRequest::None;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, while in the removal event below it is an
            // instance id.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                // SDL also announces controllers that were attached at startup, so OpenDevices may
                // already hold this one. Opening it again only raises SDL's reference count, and
                // the close gives that extra reference back.
                if (!controllers_.emplace(id, controller).second) {
                    SDL_GameControllerClose(controller);
                } else {
                    SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
                }
            }
            return WindowRequest::None;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto found = controllers_.find(event.cdevice.which); found != controllers_.end()) {
                SDL_GameControllerClose(found->second);
                controllers_.erase(found);
                // A pulled controller must not leave the tractor driving.
                stick_ = {0, 0};
                leftTrigger_ = rightTrigger_ = 0;
                input_.SetStick(stick_);
                input_.SetTriggers(0, 0);
                // Nothing here records which buttons the controller was holding, so every one is
                // released.
                for (int button = 0; button < static_cast<int>(GamepadButton::Count); ++button) {
                    input_.SetButton(static_cast<GamepadButton>(button), false);
                }
            }
            return WindowRequest::None;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto button = ButtonFor(event.cbutton.button)) {
                input_.SetButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return WindowRequest::None;
        case SDL_CONTROLLERAXISMOTION:
            HandleAxis(event.caxis);
            return WindowRequest::None;
        case SDL_SENSORUPDATE:
            sensorTilt_ = true;
            // Sensor axes stay fixed to the device's upright position when it is turned, so in
            // landscape the sideways pull is on axis 1. A controller's own accelerometer, below,
            // has it on axis 0.
            sensorValue_ = TiltFromAcceleration(event.sensor.data[1]);
            return WindowRequest::None;
        case SDL_CONTROLLERSENSORUPDATE:
            if (event.csensor.sensor == SDL_SENSOR_ACCEL) {
                sensorTilt_ = true;
                sensorValue_ = TiltFromAcceleration(event.csensor.data[0]);
            }
            return WindowRequest::None;
        default:
            return WindowRequest::None;
    }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) {
        return;
    }
    const bool down = key.type == SDL_KEYDOWN;
    // Either key of a modifier pair is the one Key; letting go of one while the other is held keeps
    // it held.
    struct Modifier {
        SDL_Scancode left;
        SDL_Scancode right;
        Key key;
    };
    static constexpr Modifier kModifiers[] = {{SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, Key::Shift},
                                              {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, Key::Ctrl},
                                              {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, Key::Alt}};
    // The index also selects the entry in modifiersHeld_, so both must keep the order Shift, Ctrl,
    // Alt.
    for (std::size_t i = 0; i < std::size(kModifiers); ++i) {
        const Modifier& modifier = kModifiers[i];
        if (key.keysym.scancode == modifier.left || key.keysym.scancode == modifier.right) {
            auto& sides = modifiersHeld_[i];
            sides[key.keysym.scancode == modifier.left ? 0 : 1] = down;
            // With both Shift keys down, releasing the left leaves {false, true} and Shift stays
            // held.
            input_.SetKey(modifier.key, sides[0] || sides[1]);
            return;
        }
    }
    if (const auto mapped = KeyFor(key.keysym.scancode)) {
        input_.SetKey(*mapped, down);
    }
}

// An event carries one axis, so the others keep their last values in the members and the full
// stick and trigger state is sent each time. Axes not listed, such as the right stick, return
// before anything is sent.
void SdlInput::HandleAxis(const SDL_ControllerAxisEvent& axis) {
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            stick_.x = StickValue(axis.value);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            // SDL's y grows downwards; the game's stick has +y forward.
            stick_.y = -StickValue(axis.value);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // Triggers rest at 0 and travel one way, so they map to 0 to 1, with no dead zone
            // applied.
            leftTrigger_ = std::clamp(static_cast<float>(axis.value) / 32767.0f, 0.0f, 1.0f);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            rightTrigger_ = std::clamp(static_cast<float>(axis.value) / 32767.0f, 0.0f, 1.0f);
            break;
        default:
            return;
    }
    input_.SetStick(stick_);
    input_.SetTriggers(leftTrigger_, rightTrigger_);
}

// Moves the emulated tilt towards the held key at a constant rate, then sends one tilt value.
// After a key is released the emulated tilt stays in charge until it has swung back to exactly 0;
// only then does a sensor reading take over, if one has ever arrived.
void SdlInput::Update(double seconds) {
    // E pulls towards 1 and Q towards -1; both together cancel to 0.
    const float target = (input_.Held(Key::E) ? 1.0f : 0.0f) - (input_.Held(Key::Q) ? 1.0f : 0.0f);
    // At 60 frames per second a step is about 0.048, so going from level to full takes 21 frames,
    // or 0.35 s.
    const float step = static_cast<float>(seconds) / kTiltSeconds;
    if (emulatedTilt_ < target) {
        // Limiting to the target prevents overshoot, so the tilt settles exactly on it instead of
        // swinging around it. The other branch does the same downwards, and leaves a tilt already
        // on target unchanged.
        emulatedTilt_ = std::min(target, emulatedTilt_ + step);
    } else {
        emulatedTilt_ = std::max(target, emulatedTilt_ - step);
    }
    // Keys win while held, so a desktop with a stray accelerometer still steers by key.
    input_.SetTilt(target != 0 || emulatedTilt_ != 0 || !sensorTilt_ ? emulatedTilt_ : sensorValue_);
}

}  // namespace furrow
