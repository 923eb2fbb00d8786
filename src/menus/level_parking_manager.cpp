/*
 * Binds the parking list to its scene fields and gives LevelList the switch into ParkingMode.
 * LoadLevel checks the lock and stores the tapped number, while TapToLoadButton reuses the number
 * already in `levelNumber`. Both end in StartPlaySwitch and test `async` first, so a tap during a
 * load changes nothing.
 */
#include "menus/level_parking_manager.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "progress/unlock_rule.h"

namespace furrow {

void LevelParkingManager::Describe(TypeBuilder<LevelParkingManager>& type) {
    type.Field("levelButton", &LevelParkingManager::levelButton);
    type.Field("levelLocked", &LevelParkingManager::levelLocked).Required();
    type.Field("completeButton", &LevelParkingManager::completeButton).Required();
    type.Field("loadingbar", &LevelParkingManager::loadingbar).Required();
    type.Field("levelNum", &LevelParkingManager::levelNum);
    type.Field("bgMusic", &LevelParkingManager::bgMusic);
    type.Field("lockLevelPanel", &LevelParkingManager::lockLevelPanel).Required();
    type.Field("levelSelectionPanel", &LevelParkingManager::levelSelectionPanel);
    type.Field("loading", &LevelParkingManager::loading).Required();
    type.Field("timeToLoad", &LevelParkingManager::timeToLoad);
    type.Field("percent", &LevelParkingManager::percent).Required();
    type.Field("levelToLoad", &LevelParkingManager::levelToLoad);
    DescribeOperations(type);
    type.Operation("TapToLoadButton", &LevelParkingManager::TapToLoadButton);
}

// unlockLevelNum is filled by LevelList::Refresh, so the list must have been shown first. With 5
// levels open, a stored 9 becomes 5 and a stored 0 becomes 1; std::clamp needs the upper bound to
// be at least 1.
void LevelParkingManager::TapToLoadButton() {
    if (async.IsRunning(*this)) {
        return;
    }
    // The chosen level when it is open, else the highest open one (Next after the last level
    // leaves the number one past it).
    levelNumber = std::clamp(levelNumber, 1, std::min(unlockLevelNum, UnlockRule::kLastLevel));
    StartPlaySwitch();
}

Routine LevelParkingManager::Wait() {
    return SwitchTo("ParkingMode");
}

void LevelParkingManager::StartPlaySwitch() {
    async.Start(*this, "Wait", Wait());
}

}  // namespace furrow
