/*
 * Restores a toggle from an integer in the prefs store at start, then writes each later change of
 * the toggle back and saves the store in the same call. The field isSoundOn mirrors the toggle; it
 * is overwritten from the store at start, so a value set in the scene does not last.
 */
#include "settings/setting_controller.h"

#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"

namespace furrow {

void SettingController::Describe(TypeBuilder<SettingController>& type) {
    type.Field("soundToggle", &SettingController::soundToggle).Required();
    type.Field("musicToggle", &SettingController::musicToggle);
    type.Field("bgMusic", &SettingController::bgMusic);
    type.Field("isSoundOn", &SettingController::isSoundOn);
    type.Operation("UpdateSoundState", &SettingController::UpdateSoundState);
}

void SettingController::OnStart() {
    const std::int32_t stored =
        GetEngine().System<PrefsStore>().GetInt(PrefsKeys::SoundSetting, PrefsKeys::SoundSettingAbsent);
    // Just 1 counts as on: a stored 2 or -1 reads as off, like 0.
    isSoundOn = stored == 1;
    // Shown before listening, so showing the stored state writes nothing.
    soundToggle->SetIsOn(isSoundOn);
    soundToggle->onValueChanged.AddListener(*this, [this](bool on) { OnSoundToggleValueChanged(on); });
}

void SettingController::OnSoundToggleValueChanged(bool newValue) {
    isSoundOn = newValue;
    auto& store = GetEngine().System<PrefsStore>();
    store.SetInt(PrefsKeys::SoundSetting, newValue ? 1 : 0);
    store.Save();
}

void SettingController::UpdateSoundState() {}

}  // namespace furrow
