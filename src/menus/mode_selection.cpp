/*
 * Turns a tap on career or parking into a panel change, and Back into a scene load. The mode
 * buttons go through OpenLevelList, which picks a panel from `levelPanels` and hands it to
 * `loadingSwitch_`; that switch fills the bar, opens the list and closes this panel. Back uses
 * `async` instead to load HomeScene.
 */
#include "menus/mode_selection.h"

#include <stdexcept>
#include <string>

#include "monetization/ad_requests.h"
#include "monetization/ads_manager.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "progress/prefs_keys.h"

namespace furrow {

void ModeSelection::Describe(TypeBuilder<ModeSelection>& type) {
    type.Field("homePanel", &ModeSelection::homePanel);
    type.Field("loadingPanel", &ModeSelection::loadingPanel).Required();
    type.Field("levelPanels", &ModeSelection::levelPanels);
    type.Field("timeToLoad", &ModeSelection::timeToLoad);
    type.Field("loadingbar", &ModeSelection::loadingbar).Required();
    type.Field("percent", &ModeSelection::percent).Required();
    type.Field("modeNum", &ModeSelection::modeNum);
    type.Field("unlockModeNumber", &ModeSelection::unlockModeNumber);
    type.Field("mode", &ModeSelection::mode);

    type.Operation("SelectMode", &ModeSelection::SelectMode);
    type.Operation("FarmCareerMode", &ModeSelection::FarmCareerMode);
    type.Operation("FarmParkingMode", &ModeSelection::FarmParkingMode);
    type.Operation("DoLoadingAnimation", &ModeSelection::DoLoadingAnimation);
    type.Operation("DoLoadingAnimationForNext", &ModeSelection::DoLoadingAnimationForNext);
    type.Operation("BackButton", &ModeSelection::BackButton);
}

void ModeSelection::OnCreate() {
    instance = this;
}

void ModeSelection::OnEnable() {
    ShowLargeBanner();
}

void ModeSelection::OnDisable() {
    HideLargeBanner();
}

// The store is written last, so an out_of_range thrown by OpenLevelList leaves the saved mode
// unchanged. A 2 matches neither mode and opens nothing, but is still saved.
void ModeSelection::SelectMode(int modeNo) {
    if (modeNo == static_cast<int>(GameMode::ParkingMode)) {
        FarmParkingMode();
    } else if (modeNo == static_cast<int>(GameMode::CareerMode)) {
        FarmCareerMode();
    }
    GetEngine().System<PrefsStore>().SetInt(PrefsKeys::Mode, modeNo);
}

void ModeSelection::FarmCareerMode() {
    OpenLevelList(GameMode::CareerMode);
}

void ModeSelection::FarmParkingMode() {
    OpenLevelList(GameMode::ParkingMode);
}

// The bar fills from the value it has, and largeBanner keeps its default of true, so PanelSwitch
// brings the banner up when it starts.
void ModeSelection::DoLoadingAnimation(Ref<SceneObject> panel) {
    loadingSwitch_.Start(*this, loadingbar, percent, timeToLoad, panel, loadingPanel, {.resetFirst = false});
}

void ModeSelection::DoLoadingAnimationForNext(Ref<SceneObject> panel) {
    WaitForLoadingNext(panel);
}

void ModeSelection::BackButton() {
    if (!AdsManager::Instance) {
        return;
    }
    // The direct scene switch never shows the banner itself, so it stays hidden from here on
    // during the load.
    HideLargeBanner();
    loadingPanel->SetActive(true);
    async.Start(*this, "WaitforBack", WaitforBack());
}

void ModeSelection::OpenLevelList(GameMode list) {
    const auto index = static_cast<std::size_t>(list);
    // Checked before the banner and the loading panel change, so a missing entry leaves the screen
    // as it is. With a single entry in `levelPanels`, parking has index 1 and throws.
    if (index >= levelPanels.size()) {
        throw std::out_of_range("levelPanels has no entry " + std::to_string(index) + " (it has " +
                                std::to_string(levelPanels.size()) + ")");
    }
    HideLargeBanner();
    loadingPanel->SetActive(true);
    DoLoadingAnimation(levelPanels[index]);
}

void ModeSelection::WaitForLoadingNext(Ref<SceneObject> panel) {
    loadingSwitch_.Start(*this, loadingbar, percent, timeToLoad, panel, loadingPanel, {.resetFirst = true});
}

Routine ModeSelection::WaitforBack() {
    return SceneSwitch::Direct(*this, "HomeScene", {loadingbar, percent, PercentFormat::General});
}

}  // namespace furrow
