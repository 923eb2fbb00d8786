/*
 * Hands the career list's keys to StarRow, which does the rest.
 */
#include "menus/stars_controller.h"

#include "menus/level_manager.h"

namespace furrow {

void StarsController::Describe(TypeBuilder<StarsController>& type) {
    type.Extends<StarRow>();
}

LevelListKeys StarsController::Keys() const {
    return LevelManager::kKeys;
}

}  // namespace furrow
