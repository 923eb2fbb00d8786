#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"
#include "platform/ui/toggle.h"

namespace furrow {

class SceneObject;

// A settings panel on a toggle control that only remembers the toggle's state under
// "SoundSetting" (1 on, 0 off, on when absent). It mutes nothing.
class SettingController : public Component {
public:
    Ref<Toggle> soundToggle;
    // Kept for the scene editor; no operation uses them.
    Ref<Toggle> musicToggle;
    Ref<SceneObject> bgMusic;
    bool isSoundOn = true;

    static void Describe(TypeBuilder<SettingController>& type);

protected:
    void OnStart() override;

public:
    // Listens to the toggle from its first run on; stores the state and saves at once.
    void OnSoundToggleValueChanged(bool newValue);
    // Does nothing; kept for scenes that bind it.
    void UpdateSoundState();
};

}  // namespace furrow
