#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine_system.h"
#include "platform/input/action_map.h"
#include "platform/input/input_action.h"
#include "platform/input/key.h"
#include "platform/math_types.h"

namespace furrow {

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
//
// The game reads keys and controller buttons as actions (Value, Held, Pressed of an InputAction),
// through the bindings of Actions(); raw keys and buttons serve the menus' focus and the desktop.
class InputState : public EngineSystem {
public:
    // A trigger or stick direction counts as held from this far on (0..1).
    static constexpr float kAnalogHeld = 0.5f;

    bool Held(Key key) const { return held_[Index(key)]; }
    bool Pressed(Key key) const { return pressed_[Index(key)]; }
    bool Held(GamepadButton button) const { return padHeld_[Index(button)]; }
    bool Pressed(GamepadButton button) const { return padPressed_[Index(button)]; }
    // 0..1: a button 0 or 1, a trigger how far it is pulled, a stick direction how far the stick
    // leans that way.
    float Value(PadControl control) const;
    bool Held(PadControl control) const { return Value(control) >= kAnalogHeld; }
    // Went down this frame: a button's press, or a trigger or stick direction reaching kAnalogHeld.
    bool Pressed(PadControl control) const;

    // 0..1: the strongest of the action's keys (1 while held) and its controller control.
    float Value(InputAction action) const;
    bool Held(InputAction action) const;
    // One of the action's keys or its control went down this frame.
    bool Pressed(InputAction action) const;
    // The key or control that went down this frame, for a "press a key" prompt; nullopt when none
    // did (with several, the first in the order of Key or PadControl).
    std::optional<Key> FirstPressedKey() const;
    std::optional<PadControl> FirstPressedPadControl() const;

    ActionMap& Actions() { return actions_; }
    const ActionMap& Actions() const { return actions_; }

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
    // The mouse wheel's notches this frame, positive away from the player (up the page), and
    // where the pointer stood; 0 when it did not turn.
    float WheelNotches() const { return wheelNotches_; }
    Vec2 WheelPosition() const { return wheelPosition_; }

    // Backend side.
    void SetKey(Key key, bool down);
    void SetButton(GamepadButton button, bool down);
    void TouchDown(int id, Vec2 position);
    void TouchMove(int id, Vec2 position);
    void TouchUp(int id);
    // Notches add up within a frame.
    void TurnWheel(Vec2 position, float notches);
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
    static std::size_t Index(PadControl control) { return static_cast<std::size_t>(control); }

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
    float wheelNotches_ = 0;
    Vec2 wheelPosition_{0, 0};
    // Which analog controls were held at the end of the last frame, for their Pressed edges.
    std::array<bool, static_cast<std::size_t>(PadControl::Count)> analogHeldBefore_{};
    ActionMap actions_;
};

}  // namespace furrow
