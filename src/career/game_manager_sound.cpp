// The career controller's sounds: the level music under the stored music switch and the stings
// of the outcome.
#include "career/game_manager_script.h"
#include "game/sound_switches.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "settings/audio_manager.h"

namespace furrow {

void GameManagerScript::SwitchMusicOn() {
    backGroundMusic->SetActive(SoundSwitches::MusicOn(GetEngine().System<PrefsStore>()));
}

void GameManagerScript::PlayOutcomeSound(bool completed) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        if (completed) {
            audio->PlayCompleteSound();
        } else {
            audio->PlayFailSound();
        }
    }
}

}  // namespace furrow
