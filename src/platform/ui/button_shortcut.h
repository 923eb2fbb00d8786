#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_builder.h"

namespace furrow {

class Scene;

// Lets a key or a controller button press the button (or toggle) of its object, as a tap on it
// would. `action` names what the player asks for:
//   "Pause"  the Pause action (Esc and a controller's Start unless bound anew): the level's pause
//            button, and the resume button of a pause panel so that the same key closes it again
//   "Back"   a controller's B, and Esc where no "Pause" button can be pressed: back, home and
//            close buttons of menus and panels
// Of the buttons marked for an action, the top-most one that a finger could press takes it (a
// hidden, disabled, not interactable or covered one is passed over); when none can, nothing
// happens. An object may carry one shortcut per action.
class ButtonShortcut : public Component {
public:
    static constexpr std::string_view kPause = "Pause";
    static constexpr std::string_view kBack = "Back";

    std::string action{kBack};

    static void Describe(TypeBuilder<ButtonShortcut>& type);

protected:
    void OnEnable() override;

public:
    // Presses the top-most button marked for `action` that can be pressed; false when there is
    // none. `screenSize` in window pixels.
    static bool PressTopMost(Scene& scene, std::string_view action, Vec2 screenSize);
};

}  // namespace furrow
