#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine_system.h"
#include "platform/ref.h"
#include "platform/services/ad_event.h"
#include "platform/services/ad_network.h"
#include "platform/services/ad_types.h"
#include "platform/services/app_open_ad.h"
#include "platform/services/banner_view.h"
#include "platform/services/interstitial_ad.h"
#include "platform/services/rewarded_ad.h"

namespace furrow {

class AdOverlay;
class Engine;

// The game's ads service: the facade the ads manager talks to, here backed by a local network
// (AdNetwork) that fills, fails and shows after simulated delays. Every load result, ad event and
// application state change is queued and delivered once per frame, in the animation phase, on the
// main thread. The latencies and the close and reward timers run on real time, so ads behave the
// same while the game is paused. What is on screen is drawn by an AdOverlay of UI controls that
// the service keeps in the scene (made when there first is something to show); the strips of its
// banners are reserved through the engine's UiSafeArea, added with the service when missing.
class AdService : public EngineSystem {
public:
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

    AdService(Engine& engine, AdNetworkSettings settings);

    void Initialize(std::function<void(InitializationStatus)> onComplete);
    // Applies to every later request.
    void SetRequestConfiguration(RequestConfiguration configuration);

    std::shared_ptr<BannerView> CreateBanner(std::string adUnitId, AdSize size, AdPosition position);
    std::shared_ptr<InterstitialAd> CreateInterstitial(std::string adUnitId);
    std::shared_ptr<RewardedAd> CreateRewarded(std::string adUnitId);
    // `onResult` gets either a loaded ad or the error, never both.
    void LoadAppOpenAd(std::string adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenLoaded onResult);

    // Foreground and background, raised from the application pause and delivered in the next frame.
    AdEvent<AppState> OnAppStateChanged;

    // The ad-unit ids that the game uses in test mode; they fill like any other id but mark the
    // card as a test ad.
    static std::string_view TestAdUnitId(AdFormat format);

    AdNetwork& Network() { return *network_; }
    const AdNetwork& Network() const { return *network_; }

    void Animate(const Time& time) override;
    void AppPause(bool paused) override;

private:
    void SyncOverlay();

    Engine& engine_;
    std::shared_ptr<AdNetwork> network_;
    Ref<AdOverlay> overlay_;
};

}  // namespace furrow
