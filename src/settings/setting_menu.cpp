/*
 * Draws two on/off switches from the prefs store and flips them when their buttons are pressed.
 * The work is done by StoredSwitch, which is handed a key, the on and off images and the object
 * that goes with the switch. No state is kept in the component, so SettingUI can be run again
 * whenever the panel has to catch up with the store.
 */
#include "settings/setting_menu.h"

#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "progress/prefs_keys.h"
#include "settings/stored_switch.h"

namespace furrow {

void SettingMenu::Describe(TypeBuilder<SettingMenu>& type) {
    type.Field("soundToggleOn", &SettingMenu::soundToggleOn).Required();
    type.Field("soundToggleOff", &SettingMenu::soundToggleOff).Required();
    type.Field("MusicToggleOn", &SettingMenu::MusicToggleOn).Required();
    type.Field("MusicToggleOff", &SettingMenu::MusicToggleOff).Required();
    type.Field("clickBtn", &SettingMenu::clickBtn).Required();
    type.Field("bgMusic", &SettingMenu::bgMusic).Required();
    type.Operation("SettingUI", &SettingMenu::SettingUI);
    type.Operation("MusicButtonClicked", &SettingMenu::MusicButtonClicked);
    type.Operation("SoundButtonClicked", &SettingMenu::SoundButtonClicked);
}

void SettingMenu::OnCreate() {
    auto& store = GetEngine().System<PrefsStore>();
    // Both defaults are written before SettingUI, which draws from what the store holds.
    StoredSwitch::WriteDefault(store, PrefsKeys::music);
    StoredSwitch::WriteDefault(store, PrefsKeys::sound);
    SettingUI();
}

void SettingMenu::SettingUI() {
    const auto& store = GetEngine().System<PrefsStore>();
    StoredSwitch::Show(store, PrefsKeys::sound, soundToggleOn, soundToggleOff, clickBtn);
    StoredSwitch::Show(store, PrefsKeys::music, MusicToggleOn, MusicToggleOff, bgMusic);
}

void SettingMenu::MusicButtonClicked() {
    // The key and the three objects must be the same as in SettingUI's call for this switch, or a
    // press would change other objects than the ones drawn.
    StoredSwitch::Flip(GetEngine().System<PrefsStore>(), PrefsKeys::music, MusicToggleOn, MusicToggleOff,
                       bgMusic);
}

void SettingMenu::SoundButtonClicked() {
    StoredSwitch::Flip(GetEngine().System<PrefsStore>(), PrefsKeys::sound, soundToggleOn, soundToggleOff,
                       clickBtn);
}

}  // namespace furrow
