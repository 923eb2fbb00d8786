/*
 * Covers a scene load with a popup and banner while a routine watches its progress. LoadScene
 * shows the cover and starts WaitForLoad, which waits out the cover time, then polls each frame
 * until it opens the activation gate or the load fails. Both outcomes clear watching_, so
 * IsLoading turns false and another load may start.
 */
#include "menus/async_loading.h"

#include <utility>

#include "menus/general_number.h"
#include "monetization/ad_requests.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/scenes/scene_loader.h"
#include "platform/ui/image.h"

namespace furrow {

namespace {

// The scene in which ChangeScene loads at once; everywhere else it only keeps the name.
constexpr const char* kLoadAtOnceScene = "Main";
// Below this the gate is held back again every frame; from kReleaseProgress on it opens.
constexpr float kHoldProgress = 0.8f;
constexpr float kReleaseProgress = 0.9f;

}  // namespace

void AsyncLoading::Describe(TypeBuilder<AsyncLoading>& type) {
    type.Field("LoadingPopup", &AsyncLoading::LoadingPopup).Required();
    type.Field("fill", &AsyncLoading::fill).Required();
    type.Field("Sc_name", &AsyncLoading::Sc_name);

    type.Operation("ChangeScene", &AsyncLoading::ChangeScene);
    type.Operation("Inter_Load", &AsyncLoading::Inter_Load);
    type.Operation("LoadScene", &AsyncLoading::LoadScene);
}

void AsyncLoading::OnCreate() {
    if (instance) {
        Destroy(Object());
        return;
    }
    instance = *this;
    Object().KeepAcrossLoads();
}

void AsyncLoading::ChangeScene(std::string SceneName) {
    // Outside that scene only the last name given is kept, and nothing loads until Inter_Load is
    // called.
    if (GetEngine().System<SceneLoader>().ActiveSceneName() != kLoadAtOnceScene) {
        Sc_name = std::move(SceneName);
        return;
    }
    LoadScene(std::move(SceneName));
}

void AsyncLoading::Inter_Load() {
    LoadScene(Sc_name);
}

void AsyncLoading::LoadScene(std::string SceneName) {
    if (IsLoading()) {
        return;
    }
    fill->SetFillAmount(0);
    LoadingPopup->SetActive(true);
    ShowLargeBanner();
    // Assigned before the routine starts, because Abandon kills this tween if the load fails at
    // once.
    filling_ = Tween::FillAmount(*this, *fill, 1, kFillSeconds).SetEase(Ease::Linear);
    running_ = StartRoutine("WaitForLoad", WaitForLoad(std::move(SceneName)));
}

bool AsyncLoading::IsLoading() const {
    // The routine is checked too, so one that was stopped from elsewhere does not block later
    // loads through a leftover watching_.
    return watching_ && IsRoutineRunning(running_);
}

Routine AsyncLoading::WaitForLoad(std::string sceneName) {
    load_ = GetEngine().System<SceneLoader>().LoadSceneAsync(sceneName);
    if (load_.Failed()) {
        Abandon(sceneName);
        co_return;
    }
    watching_ = true;
    co_await WaitSeconds{kCoverSeconds};
    // A progress of 0.5 holds the gate, 0.85 leaves it as it is, and 0.9 opens it and ends the
    // loop after one more frame. A failure during the cover time is noticed here on the first
    // pass.
    while (watching_) {
        if (load_.Failed()) {
            Abandon(sceneName);
            co_return;
        }
        const float progress = load_.Progress();
        GetLog().Debug(GeneralNumber(progress));
        if (progress < kHoldProgress) {
            load_.SetAllowActivation(false);
        } else if (progress >= kReleaseProgress) {
            watching_ = false;
            GetLog().Info("Done Load");
            HideLargeBanner();
            load_.SetAllowActivation(true);
            LoadingPopup->SetActive(false);
        }
        co_await NextFrame{};
    }
}

void AsyncLoading::Abandon(const std::string& sceneName) {
    watching_ = false;
    GetLog().Error("[menus] " + Path() + ": scene \"" + sceneName + "\" did not load; staying in \"" +
                   GetEngine().System<SceneLoader>().ActiveSceneName() + "\"");
    HideLargeBanner();
    // Stops the fill from running on behind the hidden popup.
    filling_.Kill();
    LoadingPopup->SetActive(false);
}

}  // namespace furrow
