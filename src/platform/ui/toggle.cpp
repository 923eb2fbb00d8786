/*
 * Holds an on/off state and keeps the checkmark object in step with it. Press goes through
 * SetIsOn, which stores the state and updates the mark before the listeners run.
 */
#include "platform/ui/toggle.h"

#include "platform/engine.h"
#include "platform/replay/input_tape.h"
#include "platform/scene_object.h"

namespace furrow {

void Toggle::Describe(TypeBuilder<Toggle>& type) {
    type.Extends<Selectable>();
    type.Field("isOn", &Toggle::isOn_);
    type.Field("checkmark", &Toggle::checkmark);
}

void Toggle::OnEnable() {
    // The state may come from a described field, which no setter has shown yet.
    ShowCheckmark();
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheckmark();
}

bool Toggle::Press() {
    if (!CanPress()) {
        return false;
    }
    // Only an accepted press is noted, and that happens before the state flips.
    if (InputTape* tape = GetEngine().FindSystem<InputTape>()) {
        tape->NotePress(*this);
    }
    SetIsOn(!isOn_);
    return true;
}

void Toggle::ShowCheckmark() {
    if (SceneObject* mark = checkmark.Get()) {
        mark->SetActive(isOn_);
    }
}

}  // namespace furrow
