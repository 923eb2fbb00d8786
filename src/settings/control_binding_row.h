#pragma once

#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/input/input_action.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class ActionMap;
class Button;
class TextLabel;

// One action's row on the Controls page: the action's name, then its first and second key and its
// controller control, each on a button (the page opens the "press a key" prompt from them). The
// row only shows; ControlsPage binds.
class ControlBindingRow : public Component {
public:
    // The action by its InputNames name: "Drive", "Brake", "SteerLeft", "SteerRight", "Pause",
    // "Camera"; any other is a fault of the scene, logged when the row is created.
    std::string action;
    Ref<TextLabel> actionText;
    Ref<Button> keyButton;
    Ref<TextLabel> keyText;
    Ref<Button> secondKeyButton;
    Ref<TextLabel> secondKeyText;
    Ref<Button> padButton;
    Ref<TextLabel> padText;

    static void Describe(TypeBuilder<ControlBindingRow>& type);

protected:
    void OnCreate() override;

public:
    // nullopt when `action` names none.
    std::optional<InputAction> Action() const;
    // The button of key slot 0 or 1, or of the controller control for slot kPadSlot.
    static constexpr int kPadSlot = 2;
    Button& ButtonFor(int slot) const;
    // Writes the bindings of `map` into the texts ("-" for an empty slot).
    void Show(const ActionMap& map);
};

}  // namespace furrow
