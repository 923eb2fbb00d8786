#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace furrow {

class SceneObject;

// An on/off switch. A press flips it; `checkmark` (when set) is shown while it is on. Listeners
// attach in code to onValueChanged, which runs whenever the state changes through SetIsOn or a
// press.
class Toggle : public Selectable {
public:
    Ref<SceneObject> checkmark;
    UiEvent<bool> onValueChanged;

    static void Describe(TypeBuilder<Toggle>& type);

protected:
    void OnEnable() override;

public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    bool Press() override;

private:
    void ShowCheckmark();

    bool isOn_ = true;
};

}  // namespace furrow
