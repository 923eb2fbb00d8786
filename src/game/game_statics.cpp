/*
 * Enters the static level numbers and the tractor index in the table with their launch values; a
 * second call on the same table throws, because Add refuses repeated names.
 */
#include "game/game_statics.h"

#include "game/named_statics.h"
#include "progress/level_manager.h"
#include "progress/level_parking_manager.h"
#include "progress/tractor_selection.h"

namespace furrow {

void RegisterGameStatics(NamedStatics& statics) {
    // progress/
    statics.Add("LevelManager.levelNumber", LevelManager::levelNumber, 1);
    statics.Add("LevelParkingManager.levelNumber", LevelParkingManager::levelNumber, 1);
    statics.Add("TractorSelection.tractorIndex", TractorSelection::tractorIndex, 0);
}

}  // namespace furrow
