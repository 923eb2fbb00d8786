// What the career adds to the level core's pause and navigation: the tractor joystick hides under
// the pause panel, and the switches show the career's bar and percent text.
#include "career/game_manager_script.h"
#include "menus/level_manager.h"
#include "platform/scene_object.h"
#include "play/level_core_impl.h"

namespace furrow {

template class LevelCore<GameManagerScript>;

int& GameManagerScript::LevelNumber() {
    return LevelManager::levelNumber;
}

SceneSwitch::Display GameManagerScript::LeavingDisplay(Leaving /*leaving*/) const {
    return {loadingBar, loadingPercentageText};
}

void GameManagerScript::OnPauseShown() {
    tractorJoyStick->SetActive(false);
}

void GameManagerScript::OnResumed() {
    // Also in levels 1 and 20, whose start left the tractor joystick off.
    tractorJoyStick->SetActive(true);
}

}  // namespace furrow
