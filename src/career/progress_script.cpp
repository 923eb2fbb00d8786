/*
 * Keeps a collection count of its own, apart from LvlData, and redraws its bar at start and after
 * each collection.
 */
#include "career/progress_script.h"

#include "career/game_manager_script.h"
#include "platform/ui/slider.h"

namespace furrow {

void ProgressScript::Describe(TypeBuilder<ProgressScript>& type) {
    type.Field("progressBar", &ProgressScript::progressBar).Required();
    type.Field("totalItemsTOCollect", &ProgressScript::totalItemsTOCollect);
    type.Field("itemsCollected", &ProgressScript::itemsCollected);
    type.Operation("CollectItem", &ProgressScript::CollectItem);
    type.Operation("UpdateProgressBar", &ProgressScript::UpdateProgressBar);
}

void ProgressScript::OnStart() {
    UpdateProgressBar();
}

void ProgressScript::CollectItem() {
    ++itemsCollected;
    UpdateProgressBar();
    // Collections after completion still raise the count and the bar, but `completed_` keeps
    // LevelCompleted from being called again. With a target of 0 the first call completes.
    if (!completed_ && itemsCollected >= totalItemsTOCollect) {
        completed_ = true;
        GameManagerScript::instance->LevelCompleted();
    }
}

void ProgressScript::UpdateProgressBar() {
    // The casts avoid whole-number division: 3 of 4 gives 0.75 instead of 0.
    const float fraction = totalItemsTOCollect > 0
                               ? static_cast<float>(itemsCollected) / static_cast<float>(totalItemsTOCollect)
                               : 0.0f;
    progressBar->SetValue(fraction);
}

}  // namespace furrow
