#pragma once

#include <cstdint>

namespace furrow {

// The keys the game can read and bind. The desktop backend maps physical keys onto these by their
// place on the keyboard; Enter is either Return or the keypad's Enter, Shift, Ctrl and Alt either
// key of their pair.
enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Escape,
    Enter,
    Tab,
    Shift,
    Ctrl,
    Alt,
    Backspace,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Semicolon,
    Apostrophe,
    Comma,
    Period,
    Slash,
    Backslash,
    Grave,
    Count
};

// Buttons of a game controller in the positions of the common layout (A is the bottom face button,
// Y the top one; Back is the small button left of the middle).
enum class GamepadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

// Everything on a game controller an action can be bound to: its buttons (the same order as
// GamepadButton), its two triggers and the four directions of its left stick.
enum class PadControl : std::uint8_t {
    A,
    B,
    X,
    Y,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftTrigger,
    RightTrigger,
    StickLeft,
    StickRight,
    StickUp,
    StickDown,
    Count
};

constexpr PadControl ControlOf(GamepadButton button) {
    return static_cast<PadControl>(button);
}

}  // namespace furrow
