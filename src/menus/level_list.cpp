#include "menus/level_list.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "monetization/ads_manager.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/time.h"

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
    PrefsStore& store = GetEngine().System<PrefsStore>();
    self().levelNum = 1;
    self().unlockLevelNum = store.GetInt(Self::kKeys.unlockedLevel);
    unlockLevels(store.GetInt(Self::kKeys.unlockedLevel));
}

template <class Self>
void LevelList<Self>::unlockLevels(int num) {
    const std::size_t open = Existing(num, self().levelLocked);
    for (std::size_t i = 0; i < open; ++i) {
        self().levelLocked[i]->SetActive(false);
    }
    const std::size_t completed = Existing(num - 1, self().completeButton);
    for (std::size_t i = 0; i < completed; ++i) {
        self().completeButton[i]->SetActive(true);
    }
}

template <class Self>
void LevelList<Self>::LoadLevel(int levelName) {
    // The number goes to the play scene only when it starts, so a tap during the load would
    // change the level that comes in.
    if (self().async.IsRunning(*this)) {
        return;
    }
    self().levelNum = levelName;
    if (levelName > self().unlockLevelNum) {
        self().lockLevelPanel->SetActive(true);
    } else {
        self().lockLevelPanel->SetActive(false);
        self().loading->SetActive(true);
        ShowInterstitial();
        self().StartPlaySwitch();
    }
    // Also for a locked level, though nothing loads.
    Self::levelNumber = levelName;
}

template <class Self>
void LevelList<Self>::OkButtonClick() {
    self().lockLevelPanel->SetActive(false);
}

template <class Self>
void LevelList<Self>::BackButton() {
    if (self().async.IsRunning(*this)) {
        return;
    }
    self().loading->SetActive(true);
    self().async.Start(*this, "WaitforBack", WaitforBack());
}

template <class Self>
void LevelList<Self>::DoLoadingAnimation(Ref<SceneObject> panel) {
    self().panelSwitch.Start(*this, self().loadingbar, self().percent, self().timeToLoad, panel,
                             self().loading, {});
}

template <class Self>
void LevelList<Self>::WaitForLoadingNext(Ref<SceneObject> panel) {
    self().panelSwitch.Start(*this, self().loadingbar, self().percent, self().timeToLoad, panel,
                             self().loading, {});
}

template <class Self>
void LevelList<Self>::DoLoadingAnimationForNext(Ref<SceneObject> panel) {
    // The reset form sets the bar to 0 before WaitForLoadingNext would; the switch does both.
    self().panelSwitch.Start(*this, self().loadingbar, self().percent, self().timeToLoad, panel,
                             self().loading, {.resetFirst = true});
}

template <class Self>
Routine LevelList<Self>::WaitforBack() {
    return SwitchTo("HomeScene");
}

template <class Self>
Routine LevelList<Self>::SwitchTo(std::string scene) {
    return SceneSwitch::Direct(*this, std::move(scene), {self().loadingbar, self().percent});
}

template <class Self>
void LevelList<Self>::ShowInterstitial() {
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowInterstitial("level_load");
    }
}

template class LevelList<LevelManager>;
template class LevelList<LevelParkingManager>;

}  // namespace furrow
