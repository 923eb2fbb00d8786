#include "desktop/input/sdl_input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/input/input_state.h"

namespace furrow {

namespace {

std::optional<Key> KeyFor(const SDL_Keysym& keysym) {
    // Scancodes for the letter keys: WASD sit in the same place on every layout.
    switch (keysym.scancode) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_E:
            return Key::E;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_F11:
            return Key::F11;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

std::optional<GamepadButton> ButtonFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::B;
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

float StickValue(Sint16 raw) {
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
    return std::clamp(sideways / (SDL_STANDARD_GRAVITY * 0.5f), -1.0f, 1.0f);
}

}  // namespace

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
                SDL_GameControllerSetSensorEnabled(controller, SDL_SENSOR_ACCEL, SDL_TRUE);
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
    screen_ = pixels;
    input_.SetScreenSize(pixels);
}

int SdlInput::TouchIdFor(SDL_FingerID finger) {
    auto found = fingers_.find(finger);
    if (found == fingers_.end()) {
        found = fingers_.emplace(finger, nextFingerId_++).first;
    }
    return found->second;
}

WindowRequest SdlInput::HandleWindow(const SDL_WindowEvent& window) {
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
            return event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                           event.key.keysym.scancode == SDL_SCANCODE_F11
                       ? WindowRequest::ToggleFullscreen
                       : WindowRequest::None;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; they are taken as touches only.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                input_.TouchDown(0, {static_cast<float>(event.button.x) * pixelScale_.x,
                                     static_cast<float>(event.button.y) * pixelScale_.y});
            }
            return WindowRequest::None;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                input_.TouchMove(0, {static_cast<float>(event.motion.x) * pixelScale_.x,
                                     static_cast<float>(event.motion.y) * pixelScale_.y});
            }
            return WindowRequest::None;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                input_.TouchMove(0, {static_cast<float>(event.button.x) * pixelScale_.x,
                                     static_cast<float>(event.button.y) * pixelScale_.y});
                input_.TouchUp(0);
            }
            return WindowRequest::None;
        case SDL_FINGERDOWN:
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
            fingers_.erase(event.tfinger.fingerId);
            return WindowRequest::None;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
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
    // Either shift key is Shift; letting go of one while the other is held keeps it held.
    if (key.keysym.scancode == SDL_SCANCODE_LSHIFT || key.keysym.scancode == SDL_SCANCODE_RSHIFT) {
        (key.keysym.scancode == SDL_SCANCODE_LSHIFT ? leftShift_ : rightShift_) = down;
        input_.SetKey(Key::Shift, leftShift_ || rightShift_);
        return;
    }
    if (const auto mapped = KeyFor(key.keysym)) {
        input_.SetKey(*mapped, down);
    }
}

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

void SdlInput::Update(double seconds) {
    const float target = (input_.Held(Key::E) ? 1.0f : 0.0f) - (input_.Held(Key::Q) ? 1.0f : 0.0f);
    const float step = static_cast<float>(seconds) / kTiltSeconds;
    if (emulatedTilt_ < target) {
        emulatedTilt_ = std::min(target, emulatedTilt_ + step);
    } else {
        emulatedTilt_ = std::max(target, emulatedTilt_ - step);
    }
    // Keys win while held, so a desktop with a stray accelerometer still steers by key.
    input_.SetTilt(target != 0 || emulatedTilt_ != 0 || !sensorTilt_ ? emulatedTilt_ : sensorValue_);
}

}  // namespace furrow
