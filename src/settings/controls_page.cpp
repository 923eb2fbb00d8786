/*
 * Runs the page where keys and controller controls are bound to actions, and where the tilt centre
 * is set. A click on a row's button records the row and slot in `listening_` and opens the prompt;
 * each frame then offers the first pressed control to that slot. A successful bind redraws the row
 * and closes the prompt, while a refused one shows a message and keeps listening. Enabling and
 * disabling the page both cancel a pending prompt, so none carries over.
 */
#include "settings/controls_page.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/input/input_names.h"
#include "platform/input/input_state.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/vehicle/steering_tuning.h"
#include "progress/prefs_keys.h"
#include "settings/control_binding_row.h"
#include "settings/controls_texts.h"
#include "settings/game_settings.h"
#include "settings/stored_bindings.h"

namespace furrow {

void ControlsPage::Describe(TypeBuilder<ControlsPage>& type) {
    type.Field("bindingRows", &ControlsPage::bindingRows).Required();
    type.Field("promptPanel", &ControlsPage::promptPanel).Required();
    type.Field("promptText", &ControlsPage::promptText).Required();
    type.Field("messageText", &ControlsPage::messageText).Required();
    type.Operation("CancelPrompt", &ControlsPage::CancelPrompt);
    type.Operation("RecentreTilt", &ControlsPage::RecentreTilt);
}

void ControlsPage::OnCreate() {
    instance = this;
    // "reset to defaults" puts the default bindings back.
    if (GameSettings::instance) {
        // The name of the changed setting is ignored and all rows are redrawn. If there is no
        // settings object at this point nothing is subscribed, and the rows are still redrawn when
        // the page is enabled.
        GameSettings::instance->onChanged.AddListener(*this, [this](std::string_view) { ShowBindings(); });
    }
    for (const Ref<ControlBindingRow>& entry : bindingRows) {
        ControlBindingRow* row = entry.Get();
        if (row == nullptr) {
            continue;
        }
        // The bound is inclusive because kPadSlot is itself a slot: 0 and 1 are the keys, 2 the
        // controller control.
        for (int slot = 0; slot <= ControlBindingRow::kPadSlot; ++slot) {
            // The listener holds a Ref instead of the raw pointer and tests it at click time, so a
            // click does nothing once the ref is empty.
            const Ref<ControlBindingRow> target(*row);
            row->ButtonFor(slot).onClick.AddListener(*this, [this, target, slot] {
                if (target) {
                    Listen(*target, slot);
                }
            });
        }
    }
}

void ControlsPage::OnEnable() {
    CancelPrompt();
    ShowBindings();
}

void ControlsPage::OnFrame() {
    if (listening_ && listening_->row) {
        // Works on a copy because a successful Offer resets `listening_`, which would end the life
        // of a referenced value while Offer still runs.
        const Listening listening = *listening_;
        Offer(listening);
    }
}

void ControlsPage::OnDisable() {
    CancelPrompt();
}

void ControlsPage::Listen(ControlBindingRow& row, int slot) {
    const std::optional<InputAction> action = row.Action();
    // Refusing unknown actions here is what lets Offer dereference the row's action without a
    // check.
    if (!action) {
        return;
    }
    listening_ = Listening{Ref<ControlBindingRow>(row), slot};
    promptText->text =
        ControlsTexts::Prompt(GetEngine().Strings(), *action, slot == ControlBindingRow::kPadSlot);
    // CancelPrompt leaves the message alone, so a refusal from an earlier prompt is cleared here.
    messageText->text.clear();
    promptPanel->SetActive(true);
}

// Harmless when nothing is being listened for, so it also serves to put the page in its starting
// state.
void ControlsPage::CancelPrompt() {
    listening_.reset();
    promptPanel->SetActive(false);
}

void ControlsPage::RecentreTilt() {
    const float tilt = GetEngine().System<InputState>().Tilt();
    // A tilt that is not a number would pass through the clamp and has no meaningful rounding, so
    // the old centre is kept.
    if (!GameSettings::instance || !std::isfinite(tilt)) {
        return;
    }
    // The centre is limited first, then stored as whole thousandths: 0.1234, if within the limit,
    // becomes 123.
    const float centre = std::clamp(tilt, -SteeringTuning::kMaxTiltCentre, SteeringTuning::kMaxTiltCentre);
    GameSettings::instance->Set(PrefsKeys::TiltCentre, static_cast<std::int32_t>(std::lround(centre * 1000)));
}

void ControlsPage::ShowBindings() {
    const ActionMap& map = GetEngine().System<InputState>().Actions();
    for (const Ref<ControlBindingRow>& row : bindingRows) {
        if (ControlBindingRow* shown = row.Get()) {
            shown->Show(map);
        }
    }
}

void ControlsPage::Offer(const Listening& listening) {
    InputState& input = GetEngine().System<InputState>();
    PrefsStore& store = GetEngine().System<PrefsStore>();
    const InputAction action = *listening.row->Action();
    ActionMap::BindResult result;
    std::string what;
    if (listening.slot == ControlBindingRow::kPadSlot) {
        // B backs out through the cancel button's shortcut.
        const std::optional<PadControl> control = input.FirstPressedPadControl();
        // With nothing pressed the prompt stays open, and the next frame asks again.
        if (!control || *control == PadControl::B) {
            return;
        }
        result = StoredBindings::BindPad(store, input.Actions(), action, *control);
        what = InputNames::Name(*control);
    } else {
        // Esc backs out through the cancel button's shortcut.
        const std::optional<Key> key = input.FirstPressedKey();
        if (!key || *key == Key::Escape) {
            return;
        }
        result = StoredBindings::BindKey(store, input.Actions(), action, listening.slot, *key);
        what = InputNames::Name(*key);
    }
    // Returning before CancelPrompt keeps the same row and slot listening, so another control can
    // be tried at once.
    if (!result) {
        messageText->text = ControlsTexts::RefusalMessage(GetEngine().Strings(), result, what);
        return;
    }
    // Reads the map back instead of writing `what` into the row, so the texts show what is
    // actually bound.
    listening.row->Show(input.Actions());
    CancelPrompt();
}

}  // namespace furrow
