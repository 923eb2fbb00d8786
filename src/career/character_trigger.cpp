/*
 * Switches the player from walking to driving on touching the entry point, then counts that as
 * progress, which may complete the level.
 */
#include "career/character_trigger.h"

#include "career/game_manager_script.h"
#include "career/lvl_data.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"

namespace furrow {

void CharacterTrigger::Describe(TypeBuilder<CharacterTrigger>& type) {
    (void)type;
}

void CharacterTrigger::OnTriggerEnter(Collider& other) {
    SceneObject& entry = other.Object();
    // An object with this tag must have at least two children, since both are used below.
    if (!entry.CompareTag("EnterVehical")) {
        return;
    }
    // The entry point's first child is the empty seat, the second the seated driver.
    entry.Child(0).SetActive(false);
    entry.Child(1).SetActive(true);
    GameManagerScript& manager = *GameManagerScript::instance;
    manager.TPSController->SetActive(false);
    manager.defaultCam->SetActive(true);
    manager.tractorJoyStick->SetActive(false);
    // The count comes first, and the target is checked only if CountItem returned true.
    if (manager.levelsInfo->CountItem() && manager.levelsInfo->IsTargetMet()) {
        manager.LevelCompleted();
    }
}

}  // namespace furrow
