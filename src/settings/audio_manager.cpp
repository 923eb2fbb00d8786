/*
 * Plays a scene's effect sounds and keeps the music switch in step with the stored setting.
 * Creation publishes the manager and writes the stored defaults before showing the music state;
 * the start step then finds the audio source. Effect calls all end in one private method, which
 * checks the stored sound switch and then the source. Music takes another path: showing and
 * flipping it are both left to StoredSwitch, working on the music key, the two toggle images and
 * `bgMusic`.
 */
#include "settings/audio_manager.h"

#include "settings/sound_switches.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "progress/prefs_keys.h"
#include "settings/stored_switch.h"

namespace furrow {

// The quoted names are given separately from the C++ members, so renaming a member leaves them as
// they are. `bgMusic` alone is marked required.
void AudioManager::Describe(TypeBuilder<AudioManager>& type) {
    type.Field("MusicToggleOn", &AudioManager::MusicToggleOn);
    type.Field("MusicToggleOff", &AudioManager::MusicToggleOff);
    type.Field("bgMusic", &AudioManager::bgMusic).Required();
    type.Field("clickClip", &AudioManager::clickClip);
    type.Field("wheatClip", &AudioManager::wheatClip);
    type.Field("pickUpClip", &AudioManager::pickUpClip);
    type.Field("cashClip", &AudioManager::cashClip);
    type.Field("knockClip", &AudioManager::knockClip);
    type.Field("tickClip", &AudioManager::tickClip);
    type.Field("completeClip", &AudioManager::completeClip);
    type.Field("failClip", &AudioManager::failClip);
    type.Field("audioSource", &AudioManager::audioSource);
    type.Operation("PlayClickSound", &AudioManager::PlayClickSound);
    type.Operation("PlayWheatSound", &AudioManager::PlayWheatSound);
    type.Operation("PlayPickUpSound", &AudioManager::PlayPickUpSound);
    type.Operation("PlayCashSound", &AudioManager::PlayCashSound);
    type.Operation("PlayKnockSound", &AudioManager::PlayKnockSound);
    type.Operation("PlayTickSound", &AudioManager::PlayTickSound);
    type.Operation("PlayCompleteSound", &AudioManager::PlayCompleteSound);
    type.Operation("PlayFailSound", &AudioManager::PlayFailSound);
    type.Operation("SettingUI", &AudioManager::SettingUI);
    type.Operation("MusicButtonClicked", &AudioManager::MusicButtonClicked);
}

void AudioManager::OnCreate() {
    // The manager created last takes over `instance`.
    instance = this;
    auto& store = GetEngine().System<PrefsStore>();
    // Both defaults come before SettingUI, which reads the music key straight away; the sound key
    // is first needed when an effect plays.
    StoredSwitch::WriteDefault(store, PrefsKeys::music);
    StoredSwitch::WriteDefault(store, PrefsKeys::sound);
    SettingUI();
}

void AudioManager::OnStart() {
    // This replaces whatever the field held before.
    audioSource = Object().GetComponent<AudioSource>();
}

// Each effect method only picks its clip; the conditions for playing are kept in PlayOneShot.
void AudioManager::PlayClickSound() {
    PlayOneShot(clickClip);
}
void AudioManager::PlayWheatSound() {
    PlayOneShot(wheatClip);
}
void AudioManager::PlayPickUpSound() {
    PlayOneShot(pickUpClip);
}
void AudioManager::PlayCashSound() {
    PlayOneShot(cashClip);
}
void AudioManager::PlayKnockSound() {
    PlayOneShot(knockClip);
}
void AudioManager::PlayTickSound() {
    PlayOneShot(tickClip);
}
void AudioManager::PlayCompleteSound() {
    PlayOneShot(completeClip);
}
void AudioManager::PlayFailSound() {
    PlayOneShot(failClip);
}

void AudioManager::SettingUI() {
    StoredSwitch::Show(GetEngine().System<PrefsStore>(), PrefsKeys::music, MusicToggleOn, MusicToggleOff,
                       bgMusic);
}

void AudioManager::MusicButtonClicked() {
    StoredSwitch::Flip(GetEngine().System<PrefsStore>(), PrefsKeys::music, MusicToggleOn, MusicToggleOff,
                       bgMusic);
}

// The switch is read from the store on every call, so a change applies from the next effect on
// without telling the manager.
void AudioManager::PlayOneShot(const std::string& clip) {
    if (!SoundSwitches::SoundOn(GetEngine().System<PrefsStore>())) {
        return;
    }
    if (AudioSource* source = audioSource.Get()) {
        source->PlayOneShot(clip);
    }
}

}  // namespace furrow
