/*
 * Turns trigger contacts into counts on the controller's `levelsInfo`. The object's tag picks the
 * route: entering leads to FillSpot, Deliver or WorkRows, leaving leads to CountWork. On these
 * routes the object is taken out of play before it is counted, and completion is asked for when a
 * successful count lands exactly on the target. The bar reads LvlData::instance while the counts
 * go to `levelsInfo`, so both have to be the same level for the bar to follow the work.
 */
#include "career/player_trigger.h"

#include <string_view>

#include "career/game_manager_script.h"
#include "career/lvl_data.h"
#include "career/work_rows.h"
#include "game/list_entry.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "platform/ui/slider.h"
#include "settings/audio_manager.h"

namespace furrow {

namespace {

// Drop-off tags and the index of the load (in MaterialsCrops) each one takes off the tractor.
struct DropOff {
    std::string_view tag;
    // Has to match the order of MaterialsCrops as the scene fills it, since Deliver uses it as a
    // plain index.
    int load;
};
constexpr DropOff kDropOffs[] = {{"Animals", 1}, {"DropWheats", 0}, {"SellCotton", 2}, {"MilkPack", 3}};

}  // namespace

void PlayerTrigger::Describe(TypeBuilder<PlayerTrigger>& type) {
    type.Field("progressBar", &PlayerTrigger::progressBar);
    type.Field("progressSpeed", &PlayerTrigger::progressSpeed);
    type.Field("cutterVFX", &PlayerTrigger::cutterVFX);
    type.Field("cashVFX", &PlayerTrigger::cashVFX);
    type.Field("instantiatedObjects", &PlayerTrigger::instantiatedObjects);
    type.Operation("DestroyObjectsOnLevelComplete", &PlayerTrigger::DestroyObjectsOnLevelComplete);
}

void PlayerTrigger::OnCreate() {
    instance = this;
}

void PlayerTrigger::OnTriggerEnter(Collider& other) {
    SceneObject& object = other.Object();
    if (object.CompareTag("Sand") || object.CompareTag("Water")) {
        FillSpot(object);
    } else if (object.CompareTag("PickupSandTool")) {
        WorkRows::PickUpSandTool(object);
    } else if (object.CompareTag("Bonus")) {
        WorkRows::CollectBonus(*this, object, *cashVFX);
    } else {
        // Tags outside the table fall through without effect, so crops and seeds pass here
        // untouched and are handled on exit.
        for (const DropOff& dropOff : kDropOffs) {
            if (object.CompareTag(dropOff.tag)) {
                Deliver(object, dropOff.load);
                return;
            }
        }
    }
}

void PlayerTrigger::OnTriggerExit(Collider& other) {
    SceneObject& object = other.Object();
    // A collider that was switched off leaves without an exit, so every exit here is a live crop.
    if (object.CompareTag("Wheat") || object.CompareTag("Cotton") || object.CompareTag("Grass")) {
        // Sound is optional: without an audio manager the crop is still cut and counted.
        if (AudioManager* audio = AudioManager::instance.Get()) {
            audio->PlayWheatSound();
        }
        SpawnCutterEffect();
        WorkRows::TakeOutOfPlay(object);
        // The order of the children is part of the scene's contract: child 0 is the look before
        // the work, child 1 the look after it.
        object.Child(0).SetActive(false);
        object.Child(1).SetActive(true);
        // Crops stop at the target, so with a target of 5 a sixth crop still changes its look but
        // moves neither count nor bar.
        CountWork(false);
    } else if (object.CompareTag("PumpKin") || object.CompareTag("Seeds")) {
        if (AudioManager* audio = AudioManager::instance.Get()) {
            audio->PlayPickUpSound();
        }
        SpawnCutterEffect();
        WorkRows::TakeOutOfPlay(object);
        // A picked pumpkin disappears; a sown seed spot shows its seedlings.
        object.Child(0).SetActive(object.CompareTag("Seeds"));
        CountWork(true);
    }
}

void PlayerTrigger::DestroyObjectsOnLevelComplete() {
    for (const Ref<SceneObject>& effect : instantiatedObjects) {
        // An effect that is already gone leaves an empty reference, which is skipped.
        if (SceneObject* spawned = effect.Get()) {
            Destroy(*spawned);
        }
    }
    // Emptying the list lets the operation be called again without touching the same effects
    // twice.
    instantiatedObjects.clear();
}

void PlayerTrigger::FillSpot(SceneObject& spot) {
    WorkRows::TakeOutOfPlay(spot);
    spot.Child(0).SetActive(true);
    GameManagerScript& manager = *GameManagerScript::instance;
    // The spot is already filled in when the count refuses it. One spot past a target of 5 is
    // counted as 6 and puts 120 on the bar, but IsTargetMet compares for equality, so the level
    // does not complete a second time.
    if (!manager.levelsInfo->CountItem()) {
        return;
    }
    ShowProgress();
    if (manager.levelsInfo->IsTargetMet()) {
        manager.LevelCompleted();
    }
}

void PlayerTrigger::Deliver(SceneObject& dropOff, int load) {
    GameManagerScript& manager = *GameManagerScript::instance;
    WorkRows::TakeOutOfPlay(dropOff);
    dropOff.Child(0).SetActive(false);
    dropOff.Child(1).SetActive(true);
    ListEntry(manager.MaterialsCrops, "MaterialsCrops", load)->SetActive(false);
    // The order matters: CountItem has to change the count before IsTargetMet looks at it, and a
    // refused count must not complete the level again.
    if (manager.levelsInfo->CountItem() && manager.levelsInfo->IsTargetMet()) {
        manager.pickupVFX->SetActive(true);
        manager.LevelCompleted();
    }
}

void PlayerTrigger::CountWork(bool countPastTarget) {
    GameManagerScript& manager = *GameManagerScript::instance;
    LvlData& level = *manager.levelsInfo;
    if (!(countPastTarget ? level.CountItem() : level.CountItemUpToTarget())) {
        return;
    }
    ShowProgress();
    if (level.IsTargetMet()) {
        manager.LevelCompleted();
        // Runs here because crops, pumpkins and seeds are the work that spawns cutter effects; the
        // effect of the last item was added before the count, so it goes too.
        DestroyObjectsOnLevelComplete();
    }
}

void PlayerTrigger::SpawnCutterEffect() {
    SceneObject& effect = Instantiate(*cutterVFX, Object().Position(), Object().Rotation());
    instantiatedObjects.emplace_back(effect);
}

void PlayerTrigger::ShowProgress() {
    progressBar->SetValue(static_cast<float>(LvlData::instance->ProgressPercent()));
}

}  // namespace furrow
