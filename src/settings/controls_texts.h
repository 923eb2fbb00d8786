#pragma once

#include <string>
#include <string_view>

#include "platform/input/action_map.h"

namespace furrow {

class StringTable;

// The texts the Controls page writes, from the string table.
class ControlsTexts {
public:
    // What an empty binding slot shows.
    static constexpr std::string_view kNothing = "-";

    // "Drive", "Brake", "Steer left", "Steer right", "Pause", "Camera".
    static std::string ActionLabel(const StringTable& strings, InputAction action);
    // "Press a key for Drive", or a controller button when `pad`.
    static std::string Prompt(const StringTable& strings, InputAction action, bool pad);
    // Why `what` ("T", "Start") was refused: "S is already Brake", "Enter is kept for the menus".
    static std::string RefusalMessage(const StringTable& strings, const ActionMap::BindResult& result,
                                      std::string_view what);
};

}  // namespace furrow
