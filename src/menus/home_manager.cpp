#include "menus/home_manager.h"

#include <string>

#include "menus/level_manager.h"
#include "menus/panel_switch.h"
#include "menus/tractor_selection.h"
#include "monetization/ad_requests.h"
#include "monetization/daily_rewards.h"
#include "monetization/daily_rewards_interface.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_batch.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/services/app.h"
#include "platform/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "progress/cash.h"
#include "progress/prefs_keys.h"
#include "progress/unlock_rule.h"

namespace furrow {

namespace {

// What the first Play marks the starting tractor with: given, not bought.
constexpr int kGivenAtFirstPlay = 5;

}  // namespace

void HomeManager::Describe(TypeBuilder<HomeManager>& type) {
    type.Field("MainMenuPanel", &HomeManager::MainMenuPanel);
    type.Field("dailyRewardsPanel", &HomeManager::dailyRewardsPanel);
    type.Field("nextPanel", &HomeManager::nextPanel);
    type.Field("loading", &HomeManager::loading).Required();
    type.Field("exitDialogue", &HomeManager::exitDialogue).Required();
    type.Field("tractorBtn", &HomeManager::tractorBtn).Required();
    type.Field("bgMusic", &HomeManager::bgMusic);
    type.Field("clickBtn", &HomeManager::clickBtn);
    type.Field("loadingbar", &HomeManager::loadingbar).Required();
    type.Field("percent", &HomeManager::percent).Required();
    type.Field("timeToLoad", &HomeManager::timeToLoad);
    type.Field("earningTxt", &HomeManager::earningTxt).Required();
    type.Field("privacyPolicyLink", &HomeManager::privacyPolicyLink);

    type.Operation("UpdateCashUI", &HomeManager::UpdateCashUI);
    type.Operation("PlayButton", &HomeManager::PlayButton);
    type.Operation("OpenTractorSelection", &HomeManager::OpenTractorSelection);
    type.Operation("DoLoadingAnimation", &HomeManager::DoLoadingAnimation);
    type.Operation("OpenDailyReward", &HomeManager::OpenDailyReward);
    type.Operation("Exitbtn", &HomeManager::Exitbtn);
    type.Operation("YesButton", &HomeManager::YesButton);
    type.Operation("NoButton", &HomeManager::NoButton);
    type.Operation("ShowPrivacy", &HomeManager::ShowPrivacy);
}

void HomeManager::OnCreate() {
    instance = this;
    // The home scene is also reached from a paused or slowed level.
    GetTime().timeScale = 1;
}

void HomeManager::OnStart() {
    UpdateCashUI();
    PrefsStore& prefs = GetEngine().System<PrefsStore>();
    if (prefs.GetInt(PrefsKeys::FirstBtn) != 0) {
        tractorBtn->SetActive(true);
    } else {
        tractorBtn->SetActive(false);
        prefs.SetInt(PrefsKeys::FirstBtn, 1);
    }
}

void HomeManager::UpdateCashUI() {
    earningTxt->text = std::to_string(Cash::Stored(GetEngine().System<PrefsStore>()));
}

void HomeManager::PlayButton() {
    // The career is already on its way; a second tap would open the garage under the loading bar.
    if (careerSwitch_.IsRunning(*this)) {
        return;
    }
    loading->SetActive(true);
    if (GetEngine().System<PrefsStore>().GetInt(PrefsKeys::FirstPlay) != 0) {
        DoLoadingAnimation(nextPanel);
        return;
    }
    FirstPlay();
}

void HomeManager::OpenTractorSelection() {
    DoLoadingAnimation(nextPanel);
}

void HomeManager::DoLoadingAnimation(Ref<SceneObject> /*panel*/) {
    PanelSwitch::SwitchNow(*this, nextPanel, loading);
}

void HomeManager::OpenDailyReward() {
    // The daily-rewards window is kept across loads and the copy a later visit brings removes
    // itself, so from the second visit on `dailyRewardsPanel` names a window that is gone.
    if (DailyRewards* rewards = DailyRewards::instance.Get()) {
        if (auto* window = rewards->Object().GetComponent<DailyRewardsInterface>()) {
            window->OpenWindow();
            return;
        }
    }
    dailyRewardsPanel->SetActive(true);
}

void HomeManager::Exitbtn() {
    exitDialogue->SetActive(true);
}

void HomeManager::YesButton() {
    GetEngine().System<App>().Quit();
}

void HomeManager::NoButton() {
    exitDialogue->SetActive(false);
}

void HomeManager::ShowPrivacy() {
    GetEngine().System<App>().OpenUrl(privacyPolicyLink);
}

// Skips the garage, the mode selection and the level list: level 1 of both modes opens, the
// starting tractor is given, and the career level of LevelManager::levelNumber (1 at launch)
// comes in behind the loading bar.
void HomeManager::FirstPlay() {
    ShowInterstitial("play_btn");
    PrefsStore& prefs = GetEngine().System<PrefsStore>();
    const PrefsBatch firstPlay(prefs);
    prefs.SetInt(PrefsKeys::UnlockedLevel, 1);
    prefs.SetInt(PrefsKeys::UnlockedLevelParking, 1);
    if (LevelManager::levelNumber < UnlockRule::kLastLevel) {
        prefs.SetInt(PrefsKeys::farmTractor(TractorSelection::tractorIndex), kGivenAtFirstPlay);
    }
    careerSwitch_.Start(*this, "WaitforCareer", WaitforCareer());
    prefs.SetInt(PrefsKeys::FirstPlay, 1);
    prefs.SetInt(PrefsKeys::Tutorial, 0);
}

Routine HomeManager::WaitforCareer() {
    return SceneSwitch::Gated(*this, "CareerMode", {loadingbar, percent, PercentFormat::Whole});
}

}  // namespace furrow
