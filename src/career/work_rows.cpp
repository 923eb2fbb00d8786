/*
 * Applies the bonus coin and sand tool rules to the shared level count. Both take the object out
 * of play and hide it first, then count it, and ask the game manager for completion when the count
 * lands on the target.
 */
#include "career/work_rows.h"

#include <string>

#include "career/game_manager_script.h"
#include "career/level_controller.h"
#include "career/lvl_data.h"
#include "game/list_entry.h"
#include "platform/physics/box_collider.h"
#include "platform/scene_object.h"
#include "platform/ui/text_label.h"
#include "settings/audio_manager.h"

namespace furrow {

void WorkRows::CollectBonus(Component& owner, SceneObject& coin, const SceneObject& cashVFX) {
    TakeOutOfPlay(coin);
    coin.SetActive(false);
    owner.Instantiate(cashVFX, coin.Position(), coin.Rotation());
    GameManagerScript& manager = *GameManagerScript::instance;
    if (!manager.levelsInfo->CountItem()) {
        return;
    }
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlayCashSound();
    }
    manager.bonusCounter += 10;
    manager.bonustext->text = std::to_string(manager.bonusCounter);
    // With a target of 3, the third coin completes the bonus; a fourth is counted and still pays
    // 10 points, but 4 is not equal to 3, so nothing completes twice.
    if (manager.levelsInfo->IsTargetMet()) {
        manager.BonusCompleted();
    }
}

void WorkRows::PickUpSandTool(SceneObject& tool) {
    TakeOutOfPlay(tool);
    tool.SetActive(false);
    ListEntry(LevelController::Instance->Connectors, "Connectors", 0)->SetActive(true);
    GameManagerScript& manager = *GameManagerScript::instance;
    if (manager.levelsInfo->CountItem() && manager.levelsInfo->IsTargetMet()) {
        manager.LevelCompleted();
    }
}

void WorkRows::TakeOutOfPlay(SceneObject& object) {
    // An object without a box collider is left as it is.
    if (BoxCollider* box = object.GetComponent<BoxCollider>()) {
        box->SetEnabled(false);
    }
}

}  // namespace furrow
