// What parking adds to the level core's pause and navigation: the listener's volume goes back to
// full (the hold ring and the failure fade it), and the switches show the parking bar with the
// percent written as the parking scene writes it.
#include "menus/level_parking_manager.h"
#include "parking/game_parking_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/scene_object.h"
#include "play/level_core_impl.h"

namespace furrow {

template class LevelCore<GameParkingController>;

int& GameParkingController::LevelNumber() {
    return LevelParkingManager::levelNumber;
}

SceneSwitch::Display GameParkingController::LeavingDisplay(Leaving leaving) const {
    return {loadingBar, loadingPercent,
            leaving == Leaving::Next ? PercentFormat::Whole : PercentFormat::General};
}

void GameParkingController::OnPauseShown() {
    AudioListener::SetVolume(GetEngine(), 1);
}

void GameParkingController::OnResumed() {
    AudioListener::SetVolume(GetEngine(), 1);
}

void GameParkingController::OnRestarting() {
    AudioListener::SetVolume(GetEngine(), 1);
}

void GameParkingController::DisabledTractor() {
    activeTractor->SetActive(false);
}

}  // namespace furrow
