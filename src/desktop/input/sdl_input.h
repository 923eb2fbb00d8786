#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>

#include "platform/math_types.h"

namespace furrow {

class InputState;

// What a window event asks of the application beyond input. Pause: the window went to the
// background (lost the focus or was minimised); Resume: it is back, focused and not minimised.
enum class WindowRequest { None, Quit, ToggleFullscreen, Pause, Resume };

// Turns SDL events into the engine's InputState: the mouse is touch 0, SDL touch fingers are
// touches 1, 2, ... (so a steering wheel and a pedal can be held at once), the keyboard's keys,
// game controllers (left stick, triggers, the face, shoulder, Back and Start buttons, D-pad;
// plugged in and out at any time) and
// accelerometers for tilt, which Q and E emulate on a desktop. Positions are framebuffer pixels.
class SdlInput {
public:
    // Seconds for the emulated tilt to swing from level to full.
    static constexpr float kTiltSeconds = 0.35f;
    // Stick travel ignored around the centre, as a fraction of full travel.
    static constexpr float kStickDeadZone = 0.15f;

    explicit SdlInput(InputState& input) : input_(input) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Opens the controllers and sensors present now (needs SDL's game controller and sensor
    // subsystems; without them those inputs stay idle).
    void OpenDevices();
    // Pixels of framebuffer per unit of window coordinates, for high-density displays.
    void SetPixelScale(Vec2 scale) { pixelScale_ = scale; }
    void SetScreenSize(Vec2 pixels);

    WindowRequest Handle(const SDL_Event& event);
    // Once per frame before the engine ticks: emulated tilt follows Q/E over `seconds`.
    void Update(double seconds);

private:
    void HandleKey(const SDL_KeyboardEvent& key);
    WindowRequest HandleWindow(const SDL_WindowEvent& window);
    void HandleAxis(const SDL_ControllerAxisEvent& axis);
    int TouchIdFor(SDL_FingerID finger);

    InputState& input_;
    Vec2 pixelScale_{1, 1};
    Vec2 screen_{1280, 720};
    std::map<SDL_JoystickID, SDL_GameController*> controllers_;
    std::map<SDL_SensorID, SDL_Sensor*> sensors_;
    std::map<SDL_FingerID, int> fingers_;
    int nextFingerId_ = 1;
    Vec2 stick_{0, 0};
    float leftTrigger_ = 0;
    float rightTrigger_ = 0;
    // Left and right key held, of Shift, Ctrl and Alt.
    std::array<std::array<bool, 2>, 3> modifiersHeld_{};
    float emulatedTilt_ = 0;
    // The window is in the background while either holds; restoring it may come before or after
    // its focus.
    bool focusLost_ = false;
    bool minimised_ = false;
    // Tilt from a sensor; while present it overrides the keys.
    bool sensorTilt_ = false;
    float sensorValue_ = 0;
};

}  // namespace furrow
