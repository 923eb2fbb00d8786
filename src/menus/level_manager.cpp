/*
 * Supplies the career half of the list that LevelList runs: LoadLevel checks the lock, stores the
 * number and calls StartPlaySwitch, which loads CareerMode on the list's own bar and text.
 */
#include "menus/level_manager.h"

#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace furrow {

// Required marks the references that LevelList dereferences with no null check.
void LevelManager::Describe(TypeBuilder<LevelManager>& type) {
    type.Field("levelButton", &LevelManager::levelButton);
    type.Field("levelLocked", &LevelManager::levelLocked).Required();
    type.Field("completeButton", &LevelManager::completeButton).Required();
    type.Field("loadingbar", &LevelManager::loadingbar).Required();
    type.Field("levelNum", &LevelManager::levelNum);
    type.Field("bgMusic", &LevelManager::bgMusic);
    type.Field("lockLevelPanel", &LevelManager::lockLevelPanel).Required();
    type.Field("levelSelectionPanel", &LevelManager::levelSelectionPanel);
    type.Field("nextPanel", &LevelManager::nextPanel);
    type.Field("loading", &LevelManager::loading).Required();
    type.Field("timeToLoad", &LevelManager::timeToLoad);
    type.Field("percent", &LevelManager::percent).Required();
    type.Field("levelToLoad", &LevelManager::levelToLoad);
    DescribeOperations(type);
}

Routine LevelManager::WaitforNext() {
    return SwitchTo("CareerMode");
}

// Has to run on `async`, since LoadLevel and BackButton test that same switch to ignore taps
// during a load.
void LevelManager::StartPlaySwitch() {
    async.Start(*this, "WaitforNext", WaitforNext());
}

}  // namespace furrow
