/*
 * Fills one row of the bindings table with the names of an action and of the controls bound to it.
 * The `action` text is the row's key: it is looked up for the label at creation and again for each
 * display of the bindings. The page that owns the prompt calls Show with the current map and uses
 * ButtonFor to attach its clicks.
 */
#include "settings/control_binding_row.h"

#include "platform/engine.h"
#include "platform/input/action_map.h"
#include "platform/input/input_names.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "settings/controls_texts.h"

namespace furrow {

namespace {

// Serves keys and controller controls alike, since the argument's type selects the name lookup; an
// empty optional becomes the placeholder text.
template <class Bound>
std::string Shown(const std::optional<Bound>& bound) {
    return std::string(bound ? InputNames::Name(*bound) : ControlsTexts::kNothing);
}

}  // namespace

void ControlBindingRow::Describe(TypeBuilder<ControlBindingRow>& type) {
    type.Field("action", &ControlBindingRow::action);
    type.Field("actionText", &ControlBindingRow::actionText).Required();
    type.Field("keyButton", &ControlBindingRow::keyButton).Required();
    type.Field("keyText", &ControlBindingRow::keyText).Required();
    type.Field("secondKeyButton", &ControlBindingRow::secondKeyButton).Required();
    type.Field("secondKeyText", &ControlBindingRow::secondKeyText).Required();
    type.Field("padButton", &ControlBindingRow::padButton).Required();
    type.Field("padText", &ControlBindingRow::padText).Required();
}

// The label is written only here. With an unknown action it keeps its earlier text, and the log
// gives the row's path to find it by.
void ControlBindingRow::OnCreate() {
    if (const std::optional<InputAction> bound = Action()) {
        actionText->text = ControlsTexts::ActionLabel(GetEngine().Strings(), *bound);
    } else {
        GetLog().Warning("[settings] " + Path() + ": \"" + action + "\" is no action");
    }
}

std::optional<InputAction> ControlBindingRow::Action() const {
    return InputNames::ActionNamed(action);
}

// Slots other than 0 and 1 all fall through to the controller button, so the caller must keep to 0
// through kPadSlot.
Button& ControlBindingRow::ButtonFor(int slot) const {
    return slot == 0 ? *keyButton : slot == 1 ? *secondKeyButton : *padButton;
}

void ControlBindingRow::Show(const ActionMap& map) {
    const std::optional<InputAction> bound = Action();
    // An unknown action leaves all three binding texts untouched.
    if (!bound) {
        return;
    }
    keyText->text = Shown(map.KeyOf(*bound, 0));
    secondKeyText->text = Shown(map.KeyOf(*bound, 1));
    padText->text = Shown(map.PadOf(*bound));
}

}  // namespace furrow
