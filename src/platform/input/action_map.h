#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "platform/input/input_action.h"
#include "platform/input/key.h"

namespace furrow {

// Which keys and which controller control ask for each action. Every action has two key slots
// (the second may be empty) and one controller control; no key and no control serves two actions
// or two slots. Some keys and controls are kept for the menus and the desktop and cannot be bound:
// Enter, Tab and Shift move and press the focus, F11 switches fullscreen, Q and E tilt in the tilt
// scheme; a controller's A, B and D-pad move, press and back out of the focus.
//
// The defaults: drive W / Up, brake S / Down, steer A / Left and D / Right, pause Esc, camera C; on a
// controller the right trigger drives, the left trigger brakes, the stick steers, Start pauses and
// Y switches the camera.
class ActionMap {
public:
    static constexpr int kKeySlots = 2;

    // Why a binding was not made; see Bind.
    enum class Refusal { None, Reserved, TakenByOther, TakenBySelf };
    struct BindResult {
        Refusal refusal = Refusal::None;
        // The action that holds the key or control already (TakenByOther, TakenBySelf).
        InputAction holder = InputAction::Count;

        explicit operator bool() const { return refusal == Refusal::None; }
    };

    ActionMap();

    std::optional<Key> KeyOf(InputAction action, int slot) const;
    std::optional<PadControl> PadOf(InputAction action) const;
    static std::optional<Key> DefaultKey(InputAction action, int slot);
    static std::optional<PadControl> DefaultPad(InputAction action);

    // The action that `key` or `control` asks for; nullopt when it is free.
    std::optional<InputAction> ActionOf(Key key) const;
    std::optional<InputAction> ActionOf(PadControl control) const;

    static bool IsReserved(Key key);
    static bool IsReserved(PadControl control);

    // Binds `key` to the slot unless it is reserved or asks for something already (another action,
    // or the other slot of this one); binding the key a slot has already is a success that changes
    // nothing. A refused binding leaves the map as it was.
    BindResult BindKey(InputAction action, int slot, Key key);
    BindResult BindPad(InputAction action, PadControl control);
    // Empties a key slot, or the controller control (the stored bindings may leave one empty).
    void ClearKey(InputAction action, int slot);
    void ClearPad(InputAction action);

    void ResetToDefaults();

private:
    static std::size_t Index(InputAction action) { return static_cast<std::size_t>(action); }

    struct Binding {
        std::array<std::optional<Key>, kKeySlots> keys;
        std::optional<PadControl> pad;
    };
    std::array<Binding, static_cast<std::size_t>(InputAction::Count)> bindings_;
};

}  // namespace furrow
