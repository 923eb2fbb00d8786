// Pause and navigation of the parking controller: pause and resume on the play screen; restart,
// home and next level on the pause, failure and completion panels. Leaving sets the time scale back
// to 1 before the gated switch, whose 3-second hold runs on scaled time, so that a level left while
// paused (0) or failing (0.3) still leaves, and the next scene starts at normal speed.
#include <string>

#include "menus/level_parking_manager.h"
#include "monetization/ad_requests.h"
#include "parking/game_parking_controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "progress/unlock_rule.h"

namespace furrow {

void GameParkingController::OnAppPause(bool paused) {
    const bool inPlay = isGameStarted && !isLevelCompleted && !isLevelFailed;
    if (paused && inPlay && !isGamePaused) {
        PauseButton();
    }
}

void GameParkingController::PauseButton() {
    // Paused while leaving, the scaled hold of the switch would never end.
    if (leaving_.IsRunning(*this)) {
        return;
    }
    isGamePaused = true;
    pausePanel->SetActive(true);
    AudioListener::SetVolume(GetEngine(), 1);
    GetTime().timeScale = 0;
    ShowInterstitial("pause_btn");
}

void GameParkingController::ResumeButton() {
    AudioListener::SetVolume(GetEngine(), 1);
    pausePanel->SetActive(false);
    isGamePaused = false;
    GetTime().timeScale = 1;
}

void GameParkingController::RestartButton() {
    if (leaving_.IsRunning(*this)) {
        return;
    }
    GetTime().timeScale = 1;
    AudioListener::SetVolume(GetEngine(), 1);
    isGamePaused = false;
    loadingPanel->SetActive(true);
    pausePanel->SetActive(false);
    SwitchMusicOn();
    leaving_.Start(*this, "WaitRestart", WaitRestart());
}

void GameParkingController::HomeButton() {
    if (leaving_.IsRunning(*this)) {
        return;
    }
    loadingPanel->SetActive(true);
    isGamePaused = false;
    GetTime().timeScale = 1;
    pausePanel->SetActive(false);
    leaving_.Start(*this, "WaitHome", WaitHome());
}

void GameParkingController::NextButton() {
    // A second tap would raise the level number twice.
    if (leaving_.IsRunning(*this)) {
        return;
    }
    loadingPanel->SetActive(true);
    ShowInterstitial("next_btn");
    // The failure's slow motion would stretch the switch's hold.
    GetTime().timeScale = 1;
    // Past the last level the number stays at 21 until the level list sets it again.
    LevelParkingManager::levelNumber += 1;
    if (LevelParkingManager::levelNumber > UnlockRule::kLastLevel) {
        leaving_.Start(*this, "WaitHome", WaitHome());
    } else {
        leaving_.Start(*this, "WaitNextLevel", WaitNextLevel());
    }
}

void GameParkingController::DisabledTractor() {
    activeTractor->SetActive(false);
}

Routine GameParkingController::WaitHome() {
    return SceneSwitch::Gated(*this, "HomeScene", {loadingBar, loadingPercent, PercentFormat::General});
}

Routine GameParkingController::WaitRestart() {
    return SceneSwitch::Gated(*this, "ParkingMode", {loadingBar, loadingPercent, PercentFormat::General});
}

Routine GameParkingController::WaitNextLevel() {
    return SceneSwitch::Gated(*this, "ParkingMode", {loadingBar, loadingPercent, PercentFormat::Whole});
}

}  // namespace furrow
