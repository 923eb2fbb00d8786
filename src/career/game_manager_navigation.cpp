// Pause and navigation of the career controller: pause and resume on the level's interface;
// restart, home and next level on the pause, failure and completion panels. Leaving always sets
// the time scale back to 1 first, so the gated switch's 3-second hold runs and the next scene
// starts at normal speed whether the level was paused (0) or failing (0.3).
#include <string>

#include "career/game_manager_script.h"
#include "menus/level_manager.h"
#include "monetization/ad_requests.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "progress/unlock_rule.h"

namespace furrow {

void GameManagerScript::OnAppPause(bool paused) {
    const bool inPlay = isGameStarted && !isLevelCompleted && !isLevelFailed;
    if (paused && inPlay && !isGamePaused) {
        PauseButton();
    }
}

void GameManagerScript::PauseButton() {
    // Paused while leaving, the scaled hold of the switch would never end.
    if (leaving_.IsRunning(*this)) {
        return;
    }
    isGamePaused = true;
    pausePanel->SetActive(true);
    tractorJoyStick->SetActive(false);
    GetTime().timeScale = 0;
    ShowInterstitial("pause_btn");
}

void GameManagerScript::ResumeButton() {
    pausePanel->SetActive(false);
    // Also in levels 1 and 20, whose start left the tractor joystick off.
    tractorJoyStick->SetActive(true);
    isGamePaused = false;
    GetTime().timeScale = 1;
}

void GameManagerScript::RestartButton() {
    if (leaving_.IsRunning(*this)) {
        return;
    }
    GetTime().timeScale = 1;
    isGamePaused = false;
    loadingPanel->SetActive(true);
    pausePanel->SetActive(false);
    SwitchMusicOn();
    leaving_.Start(*this, "WaitRestart", WaitRestart());
}

void GameManagerScript::HomeButton() {
    if (leaving_.IsRunning(*this)) {
        return;
    }
    loadingPanel->SetActive(true);
    isGamePaused = false;
    GetTime().timeScale = 1;
    pausePanel->SetActive(false);
    leaving_.Start(*this, "WaitHome", WaitHome());
}

void GameManagerScript::NextButton() {
    // A second tap would raise the level number twice.
    if (leaving_.IsRunning(*this)) {
        return;
    }
    loadingPanel->SetActive(true);
    ShowInterstitial("next_btn");
    GetTime().timeScale = 1;
    // Past the last level the number stays at 21 until the level list sets it again.
    LevelManager::levelNumber += 1;
    if (LevelManager::levelNumber > UnlockRule::kLastLevel) {
        leaving_.Start(*this, "WaitHome", WaitHome());
    } else {
        leaving_.Start(*this, "WaitNextLevel", WaitNextLevel());
    }
}

Routine GameManagerScript::WaitRestart() {
    return SceneSwitch::Gated(*this, "CareerMode", {loadingBar, loadingPercentageText});
}

Routine GameManagerScript::WaitHome() {
    return SceneSwitch::Gated(*this, "HomeScene", {loadingBar, loadingPercentageText});
}

Routine GameManagerScript::WaitNextLevel() {
    return SceneSwitch::Gated(*this, "CareerMode", {loadingBar, loadingPercentageText});
}

}  // namespace furrow
