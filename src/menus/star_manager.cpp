/*
 * Hands the parking list's keys to StarRow, which does the rest.
 */
#include "menus/star_manager.h"

#include "menus/level_parking_manager.h"

namespace furrow {

void StarManager::Describe(TypeBuilder<StarManager>& type) {
    type.Extends<StarRow>();
}

LevelListKeys StarManager::Keys() const {
    return LevelParkingManager::kKeys;
}

}  // namespace furrow
