#pragma once

#include <optional>
#include <string_view>

#include "platform/input/input_action.h"
#include "platform/input/key.h"

namespace furrow {

// The names of keys, controller controls and actions, as the store keeps them and scenario scripts
// write them. Key names are what the key shows ("W", "Up", "Space", "Page Up", "["); controller
// names are the common layout's ("A", "Start", "Right Trigger", "Stick Left"). Names are matched
// exactly, letter case included.
class InputNames {
public:
    static std::string_view Name(Key key);
    static std::string_view Name(PadControl control);
    // "Drive", "Brake", "SteerLeft", "SteerRight", "Pause", "Camera".
    static std::string_view Name(InputAction action);

    static std::optional<Key> KeyNamed(std::string_view name);
    static std::optional<PadControl> PadControlNamed(std::string_view name);
    static std::optional<InputAction> ActionNamed(std::string_view name);
};

}  // namespace furrow
