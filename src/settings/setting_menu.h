#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// The settings panel with a music and a sound button, each shown as an on and an off image. The
// states live in the store only ("music", "sound": 0 on, 1 off), so the panel shows what another
// scene chose. A stored value other than 0 and 1 leaves that half of the panel as the scene set it,
// and its button then does nothing.
class SettingMenu : public Component {
public:
    Ref<SceneObject> soundToggleOn;
    Ref<SceneObject> soundToggleOff;
    Ref<SceneObject> MusicToggleOn;
    Ref<SceneObject> MusicToggleOff;
    // Holds the menu's button-click sound; active while sound is on.
    Ref<SceneObject> clickBtn;
    Ref<SceneObject> bgMusic;

    static void Describe(TypeBuilder<SettingMenu>& type);

protected:
    void OnCreate() override;

public:
    void SettingUI();
    void MusicButtonClicked();
    void SoundButtonClicked();
};

}  // namespace furrow
