/*
 * Publishes the scene's controller and switches on one connector by the level number copied at
 * creation, so OnCreate has to run before EnableConnectors; level 3 asks for entry 2.
 */
#include "career/level_controller.h"

#include "game/list_entry.h"
#include "menus/level_manager.h"
#include "platform/scene_object.h"

namespace furrow {

void LevelController::Describe(TypeBuilder<LevelController>& type) {
    type.Field("Connectors", &LevelController::Connectors);
    type.Field("levelNum", &LevelController::levelNum);
    type.Operation("EnableConnectors", &LevelController::EnableConnectors);
}

void LevelController::OnCreate() {
    Instance = this;
    // A copy: a later change of LevelManager::levelNumber does not reach EnableConnectors.
    levelNum = LevelManager::levelNumber;
}

void LevelController::EnableConnectors() {
    ListEntry(Connectors, "Connectors", levelNum - 1)->SetActive(true);
}

}  // namespace furrow
