#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/services/ad_network_settings.h"
#include "platform/services/ad_types.h"

namespace furrow {

class BannerView;

// The local stand-in ad network behind AdService: simulated load latency, fill by seeded chance,
// the one full-screen slot and the banners. Nothing here calls the game directly; every result and
// event is posted and reaches the game when the service drains the queue in the frame loop, so
// handlers always run on the main thread and never inside the call that caused them.
class AdNetwork {
public:
    // An ad on the full-screen slot. The callbacks post the ad's events.
    struct FullScreenSession {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        // What the card shows: the placement, or the ad-unit id when none was given.
        std::string label;
        std::function<void()> onReward;
        std::function<void()> onClosed;
        // Filled in by the network: an increasing number per ad put on screen.
        int serial = 0;
        // Which creative it shows (CreativeFor).
        int creative = 0;
        double openedAt = 0;
        bool rewardEarned = false;
    };

    struct BannerSnapshot {
        AdSize size = AdSize::Banner;
        AdPosition position = AdPosition::Bottom;
        std::string adUnitId;
        int creative = 0;
    };

    explicit AdNetwork(AdNetworkSettings settings);

    const AdNetworkSettings& Settings() const { return settings_; }
    // A network whose fill changes while the game runs (an offline player coming back online).
    void SetFillRate(AdFormat format, double rate) { settings_.For(format).fillRate = rate; }
    // Loads of that format asked for and not yet answered.
    std::size_t PendingLoads(AdFormat format) const;
    // Seconds of real time the network has run.
    double Now() const { return now_; }

    bool IsInitialized() const { return initialized_; }
    void Initialize(std::function<void(InitializationStatus)> onComplete);
    void SetRequestConfiguration(RequestConfiguration configuration) { configuration_ = configuration; }
    const RequestConfiguration& GetRequestConfiguration() const { return configuration_; }

    void Post(std::function<void()> event);
    // Ends the loads that are due (posting their results) and runs the rewarded countdown.
    void Advance(double realSeconds);
    // Runs the events posted before this call, in posting order; those they post wait for the next.
    // What a handler throws does not stop the others; the faults come back as texts.
    std::vector<std::string> DrainEvents();
    std::size_t PendingEvents() const { return events_.size(); }

    // After the format's latency, posts `onResult` with no error (filled) or with the reason.
    void RequestFill(AdFormat format, const std::string& adUnitId,
                     std::function<void(std::optional<AdError>)> onResult);
    std::int64_t DrawPaidValueMicros();

    // Puts an ad on the full-screen slot; an error when another is on screen or ads are off.
    std::optional<AdError> OpenFullScreen(FullScreenSession session);
    const FullScreenSession* FullScreen() const { return fullScreen_ ? &*fullScreen_ : nullptr; }
    double SecondsShown() const;
    bool CanCloseFullScreen() const;
    // Seconds until a rewarded ad on screen earns its reward; 0 once earned or for other formats.
    double RewardSecondsLeft() const;
    // The player's close button; false (nothing happens) before the close delay has passed.
    bool CloseFullScreen();

    // The house ads that fills show, each in turn; one with the headline of a known one is ignored
    // (a scene loaded again brings its house ads again).
    void AddCreative(HouseAdCreative creative);
    // The number of the next fill's creative: fills take the creatives in turn.
    int NextCreative() { return fills_++; }
    // The creative of fill number `creative`; null while there are none.
    const HouseAdCreative* CreativeFor(int creative) const;

    void AddBanner(const std::shared_ptr<BannerView>& banner);
    // Banners that are loaded, shown and alive, in creation order.
    std::vector<BannerSnapshot> VisibleBanners() const;

private:
    struct PendingLoad {
        double dueAt = 0;
        AdFormat format = AdFormat::Banner;
        std::string adUnitId;
        std::function<void(std::optional<AdError>)> onResult;
    };

    AdNetworkSettings settings_;
    std::mt19937 random_;
    double now_ = 0;
    bool initialized_ = false;
    RequestConfiguration configuration_;
    std::vector<std::function<void()>> events_;
    std::vector<PendingLoad> loads_;  // in request order; equal due times end in that order
    std::optional<FullScreenSession> fullScreen_;
    int fullScreenSerial_ = 0;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::vector<HouseAdCreative> creatives_;
    int fills_ = 0;
};

}  // namespace furrow
