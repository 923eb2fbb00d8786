// The parking controller's sounds: the level music under the stored music switch and the stings
// of the outcome.
#include "game/sound_switches.h"
#include "parking/game_parking_controller.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "settings/audio_manager.h"

namespace furrow {

void GameParkingController::SwitchMusicOn() {
    backGroundMusic->SetActive(SoundSwitches::MusicOn(GetEngine().System<PrefsStore>()));
}

void GameParkingController::PlayOutcomeSound(bool completed) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        if (completed) {
            audio->PlayCompleteSound();
        } else {
            audio->PlayFailSound();
        }
    }
}

}  // namespace furrow
