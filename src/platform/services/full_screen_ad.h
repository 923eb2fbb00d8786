#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/services/ad_event.h"
#include "platform/services/ad_types.h"

namespace furrow {

class AdNetwork;

// What interstitials, rewarded ads and app-open ads share: one load at a time, one showing per
// load, and the full-screen events. The network draws the ad as a card above the game; the player
// closes it. Events arrive on the main thread in the frame after what caused them.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::weak_ptr<AdNetwork> network, AdFormat format, std::string adUnitId);
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    bool IsLoaded() const { return loaded_; }
    // Shows the loaded ad; the card names `label` (a placement) or else the ad-unit id. Showing
    // an ad that is not loaded, or while another is on screen, raises the failed event.
    void Show(std::string_view label = {});

    AdFormat Format() const { return format_; }
    const std::string& AdUnitId() const { return adUnitId_; }

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    AdEvent<AdError> OnAdFullScreenContentFailed;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<AdValue> OnAdPaid;

protected:
    void StartLoad();
    // Marks the ad filled without asking the network (an app-open ad is handed over loaded).
    void MarkLoaded() { loaded_ = true; }
    // Rewarded ads earn their reward here.
    virtual void RaiseReward() {}

private:
    void PostFailed(std::string message);

    std::weak_ptr<AdNetwork> network_;
    AdFormat format_;
    std::string adUnitId_;
    bool loaded_ = false;
    int loadGeneration_ = 0;
};

}  // namespace furrow
