#include "menus/level_list.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "monetization/ad_requests.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "progress/unlock_rule.h"

namespace furrow {

namespace {

// Entries 0 .. count - 1 of `objects` that exist; a count beyond the list stops at its end.
std::size_t Existing(int count, const std::vector<Ref<SceneObject>>& objects) {
    return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), objects.size());
}

}  // namespace

template <class Self>
void LevelList<Self>::DescribeOperations(TypeBuilder<Self>& type) {
    type.Operation("unlockLevels", &LevelList::unlockLevels);
    type.Operation("LoadLevel", &LevelList::LoadLevel);
    type.Operation("OkButtonClick", &LevelList::OkButtonClick);
    type.Operation("BackButton", &LevelList::BackButton);
    type.Operation("DoLoadingAnimation", &LevelList::DoLoadingAnimation);
    type.Operation("WaitForLoadingNext", &LevelList::WaitForLoadingNext);
    type.Operation("DoLoadingAnimationForNext", &LevelList::DoLoadingAnimationForNext);
}

template <class Self>
void LevelList<Self>::OnEnable() {
    Refresh();
}

template <class Self>
void LevelList<Self>::OnStart() {
    // A play scene left paused or with its sound faded must not carry that into the menus.
    GetTime().timeScale = 1;
    AudioListener::SetVolume(GetEngine(), 1);
}

template <class Self>
void LevelList<Self>::Refresh() {
    PrefsStore& store = GetEngine().template System<PrefsStore>();
    Fields().levelNum = 1;
    // Level 1 is open even to a player who reached the lists before the first Play (the garage's
    // button), and a damaged counter opens at least level 1.
    Fields().unlockLevelNum = UnlockRule::Unlocked(store, Self::kKeys.unlockedLevel);
    unlockLevels(Fields().unlockLevelNum);
}

template <class Self>
void LevelList<Self>::unlockLevels(int num) {
    const std::size_t open = Existing(num, Fields().levelLocked);
    for (std::size_t i = 0; i < open; ++i) {
        Fields().levelLocked[i]->SetActive(false);
    }
    const std::size_t completed = Existing(num - 1, Fields().completeButton);
    for (std::size_t i = 0; i < completed; ++i) {
        Fields().completeButton[i]->SetActive(true);
    }
}

template <class Self>
void LevelList<Self>::LoadLevel(int levelName) {
    // The number goes to the play scene only when it starts, so a tap during the load would
    // change the level that comes in.
    if (Fields().async.IsRunning(*this)) {
        return;
    }
    Fields().levelNum = levelName;
    if (levelName > Fields().unlockLevelNum) {
        // The chosen level stays as it was: Continue and the play scene read it, and a locked
        // number there would play a level that was never opened.
        Fields().lockLevelPanel->SetActive(true);
        return;
    }
    Fields().lockLevelPanel->SetActive(false);
    Fields().loading->SetActive(true);
    ShowInterstitial("level_load");
    Self::levelNumber = levelName;
    Fields().StartPlaySwitch();
}

template <class Self>
void LevelList<Self>::OkButtonClick() {
    Fields().lockLevelPanel->SetActive(false);
}

template <class Self>
void LevelList<Self>::BackButton() {
    if (Fields().async.IsRunning(*this)) {
        return;
    }
    Fields().loading->SetActive(true);
    Fields().async.Start(*this, "WaitforBack", WaitforBack());
}

template <class Self>
void LevelList<Self>::DoLoadingAnimation(Ref<SceneObject> panel) {
    SwitchPanel(panel, {});
}

template <class Self>
void LevelList<Self>::WaitForLoadingNext(Ref<SceneObject> panel) {
    SwitchPanel(panel, {});
}

template <class Self>
void LevelList<Self>::DoLoadingAnimationForNext(Ref<SceneObject> panel) {
    // The switch's reset form, so that a tap while a switch runs leaves the bar alone.
    SwitchPanel(panel, {.resetFirst = true});
}

template <class Self>
Routine LevelList<Self>::WaitforBack() {
    return SwitchTo("HomeScene");
}

template <class Self>
Routine LevelList<Self>::SwitchTo(std::string scene) {
    return SceneSwitch::Direct(*this, std::move(scene), {Fields().loadingbar, Fields().percent});
}

template <class Self>
void LevelList<Self>::SwitchPanel(Ref<SceneObject> panel, PanelSwitch::Options options) {
    Fields().panelSwitch_.Start(*this, Fields().loadingbar, Fields().percent, Fields().timeToLoad, panel,
                                Fields().loading, options);
}

template class LevelList<LevelManager>;
template class LevelList<LevelParkingManager>;

}  // namespace furrow
