#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine_system.h"
#include "platform/math_types.h"

namespace furrow {

// The keys the game reads. The desktop backend maps physical keys onto these; Enter is either
// Return or the keypad's Enter, Shift either shift key.
enum class Key : std::uint8_t {
    W,
    A,
    S,
    D,
    Up,
    Down,
    Left,
    Right,
    Space,
    Escape,
    Enter,
    Q,
    E,
    F11,
    Tab,
    Shift,
    Count
};

// Buttons of a game controller in the positions of the common layout (A is the bottom face button).
enum class GamepadButton : std::uint8_t { A, B, Start, DPadUp, DPadDown, DPadLeft, DPadRight, Count };

// One finger on the screen. Positions are window pixels, origin top left.
struct Touch {
    // The mouse is always this touch; fingers of a touch screen have other ids.
    static constexpr int kMouse = 0;

    int id = 0;
    Vec2 position{0, 0};
    Vec2 startPosition{0, 0};
    bool began = false;  // went down this frame

    // A mouse is one pointer: it cannot hold a wheel and a pedal at once, as two fingers can.
    bool IsMouse() const { return id == kMouse; }
};

// The input of the current frame, filled by the backend before each Tick and read by the game's
// control components. Edges (pressed, released, began, ended) last for one frame.
class InputState : public EngineSystem {
public:
    bool Held(Key key) const { return held_[Index(key)]; }
    bool Pressed(Key key) const { return pressed_[Index(key)]; }
    bool Held(GamepadButton button) const { return padHeld_[Index(button)]; }
    bool Pressed(GamepadButton button) const { return padPressed_[Index(button)]; }

    const std::vector<Touch>& Touches() const { return touches_; }
    const Touch* FindTouch(int id) const;
    // Ids of touches that lifted this frame, with their last positions.
    const std::vector<Touch>& EndedTouches() const { return ended_; }

    // Gamepad left stick (-1..1 each axis, +y forward) and triggers (0..1).
    Vec2 Stick() const { return stick_; }
    float LeftTrigger() const { return leftTrigger_; }
    float RightTrigger() const { return rightTrigger_; }
    // Device tilt as a steering value -1 (left) .. 1 (right); from a sensor or emulated with Q/E.
    float Tilt() const { return tilt_; }
    // The on-screen walking stick (TouchStick): -1..1 each axis, +y forward; 0 while untouched.
    Vec2 TouchStickValue() const { return touchStick_; }
    Vec2 ScreenSize() const { return screenSize_; }

    // Backend side.
    void SetKey(Key key, bool down);
    void SetButton(GamepadButton button, bool down);
    void TouchDown(int id, Vec2 position);
    void TouchMove(int id, Vec2 position);
    void TouchUp(int id);
    void SetStick(Vec2 stick) { stick_ = stick; }
    void SetTriggers(float left, float right) {
        leftTrigger_ = left;
        rightTrigger_ = right;
    }
    void SetTilt(float tilt) { tilt_ = tilt; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    // Set by the TouchStick control each frame it is live.
    void SetTouchStick(Vec2 stick) { touchStick_ = stick; }

    // Gone to the background, the window hears no more releases: every key, button, stick and
    // finger is let go (fingers cancelled, so none presses a button), so nothing stays held on return.
    void AppPause(bool paused) override;

    // Clears this frame's edges; called by the engine at the end of every frame.
    void EndOfFrame() override;

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static std::size_t Index(GamepadButton button) { return static_cast<std::size_t>(button); }

    std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> pressed_{};
    std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> padHeld_{};
    std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> padPressed_{};
    std::vector<Touch> touches_;
    std::vector<Touch> ended_;
    Vec2 stick_{0, 0};
    float leftTrigger_ = 0;
    float rightTrigger_ = 0;
    float tilt_ = 0;
    Vec2 touchStick_{0, 0};
    Vec2 screenSize_{1280, 720};
};

}  // namespace furrow
