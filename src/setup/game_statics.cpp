/*
 * Registers three selections under class-qualified names with their launch values: both level
 * numbers begin at 1, while the tractor index begins at 0.
 */
#include "setup/game_statics.h"

#include "game/named_statics.h"
#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "menus/tractor_selection.h"

namespace furrow {

void RegisterGameStatics(NamedStatics& statics) {
    // menus/
    statics.Add("LevelManager.levelNumber", LevelManager::levelNumber, 1);
    statics.Add("LevelParkingManager.levelNumber", LevelParkingManager::levelNumber, 1);
    statics.Add("TractorSelection.tractorIndex", TractorSelection::tractorIndex, 0);
}

}  // namespace furrow
