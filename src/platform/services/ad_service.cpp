/*
 * Passes the game's ad calls to one AdNetwork, shared with the ad objects created here, and drives
 * it once per frame. Animate advances the network's clock, then delivers the queued events, then
 * syncs the overlay, so what a handler shows or hides is drawn in the same pass. Work that arrives
 * between frames, such as a pause, is posted to the network's queue instead of being raised on the
 * spot.
 */
#include "platform/services/ad_service.h"

#include <utility>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/services/ad_overlay.h"
#include "platform/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_safe_area.h"

namespace furrow {

AdService::AdService(Engine& engine, AdNetworkSettings settings)
    : engine_(engine), network_(std::make_shared<AdNetwork>(std::move(settings))) {
    // The banners' strips are kept free of the game's controls there.
    if (engine.FindSystem<UiSafeArea>() == nullptr) {
        engine.AddSystem<UiSafeArea>();
    }
}

void AdService::Initialize(std::function<void(InitializationStatus)> onComplete) {
    if (!network_->Settings().enabled) {
        engine_.GetLog().Info("[ads] ads are switched off in this build");
    }
    // Still called with ads switched off, so that the completion callback reaches the network
    // either way.
    network_->Initialize(std::move(onComplete));
}

void AdService::SetRequestConfiguration(RequestConfiguration configuration) {
    network_->SetRequestConfiguration(configuration);
}

std::shared_ptr<BannerView> AdService::CreateBanner(std::string adUnitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<BannerView>(network_, std::move(adUnitId), size, position);
    // Banners are registered with the network, unlike the other ad objects, which are only handed
    // a reference to it.
    network_->AddBanner(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> AdService::CreateInterstitial(std::string adUnitId) {
    return std::make_shared<InterstitialAd>(network_, std::move(adUnitId));
}

std::shared_ptr<RewardedAd> AdService::CreateRewarded(std::string adUnitId) {
    return std::make_shared<RewardedAd>(network_, std::move(adUnitId));
}

void AdService::LoadAppOpenAd(std::string adUnitId, ScreenOrientation orientation,
                              const AdRequest& /*request*/, AppOpenLoaded onResult) {
    // The callback is handed to this same network, so a shared pointer captured in it could make
    // the network keep itself alive.
    std::weak_ptr<AdNetwork> network = network_;
    network_->RequestFill(AdFormat::AppOpen, adUnitId,
                          [network, adUnitId, orientation,
                           onResult = std::move(onResult)](const std::optional<AdError>& error) {
                              if (error) {
                                  onResult(nullptr, error);
                                  return;
                              }
                              auto ad = std::make_shared<AppOpenAd>(network, adUnitId, orientation);
                              // Marked before the hand-over, so the receiver gets an ad that
                              // already counts as loaded.
                              ad->MarkLoaded();
                              onResult(std::move(ad), std::nullopt);
                          });
}

std::string_view AdService::TestAdUnitId(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "furrow-test/banner";
        case AdFormat::Interstitial:
            return "furrow-test/interstitial";
        case AdFormat::Rewarded:
            return "furrow-test/rewarded";
        case AdFormat::AppOpen:
            return "furrow-test/app-open";
    }
    return "";
}

void AdService::Animate(const Time& time) {
    network_->Advance(time.unscaledDeltaTime);
    // Each returned text describes a handler that failed; it is logged here and the frame goes on
    // to the overlay.
    for (const std::string& fault : network_->DrainEvents()) {
        engine_.GetLog().Error("[ads] event handler failed: " + fault);
    }
    SyncOverlay();
}

void AdService::SyncOverlay() {
    if (!overlay_) {
        // Applies only until the overlay exists. After that Sync runs even with nothing to show,
        // which is what removes the last ad and releases its strip.
        if (network_->FullScreen() == nullptr && network_->VisibleBanners().empty()) {
            return;
        }
        SceneObject& object = engine_.GetScene().CreateObject("AdOverlay");
        auto& canvas = object.AddComponent<Canvas>();
        canvas.sortOrder = AdOverlay::kSortOrder;
        // Otherwise this canvas would be kept out of the very strips reserved for its banners.
        canvas.keepOutOfReservedStrips = false;
        object.KeepAcrossLoads();
        overlay_ = object.AddComponent<AdOverlay>();
    }
    overlay_->Sync(network_);
}

void AdService::AppPause(bool paused) {
    const AppState state = paused ? AppState::Background : AppState::Foreground;
    // The state is captured by value, so a quick pause and resume raise two events, each with its
    // own state. The service must outlive the queued call, which uses this.
    network_->Post([this, state] { OnAppStateChanged.Raise(state); });
}

}  // namespace furrow
