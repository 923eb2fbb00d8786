/*
 * Takes an ad from load to showing to close by handing callbacks to the network. The network is
 * held weakly, so loading and showing do nothing once it is gone. A good fill sets loaded_ and an
 * opened showing clears it, so the next showing needs another load. The callbacks hold the ad
 * weakly as well, which requires a shared_ptr to own it before either call.
 */
#include "platform/services/full_screen_ad.h"

#include <utility>

#include "platform/services/ad_network.h"

namespace furrow {

FullScreenAd::FullScreenAd(std::weak_ptr<AdNetwork> network, AdFormat format, std::string adUnitId)
    : network_(std::move(network)), format_(format), adUnitId_(std::move(adUnitId)) {}

void FullScreenAd::StartLoad() {
    std::shared_ptr<AdNetwork> network = network_.lock();
    if (!network) {
        return;
    }
    loaded_ = false;
    // A second load overtakes an unanswered first one: the callback that holds 1 finds
    // loadGeneration_ at 2 and returns without touching loaded_ or raising an event.
    const int generation = ++loadGeneration_;
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    network->RequestFill(format_, adUnitId_, [self, generation](const std::optional<AdError>& error) {
        std::shared_ptr<FullScreenAd> ad = self.lock();
        if (!ad || ad->loadGeneration_ != generation) {
            return;
        }
        if (error) {
            ad->OnAdFailedToLoad.Raise(*error);
        } else {
            ad->loaded_ = true;
            ad->OnAdLoaded.Raise();
        }
    });
}

void FullScreenAd::Show(std::string_view label) {
    std::shared_ptr<AdNetwork> network = network_.lock();
    if (!network) {
        return;
    }
    if (!loaded_) {
        PostFailed("The ad is not loaded or was already shown");
        return;
    }
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    AdNetwork::FullScreenSession session;
    session.format = format_;
    session.adUnitId = adUnitId_;
    session.label = label.empty() ? adUnitId_ : std::string(label);
    session.onReward = [self] {
        if (std::shared_ptr<FullScreenAd> ad = self.lock()) {
            ad->RaiseReward();
        }
    };
    session.onClosed = [self] {
        if (std::shared_ptr<FullScreenAd> ad = self.lock()) {
            ad->OnAdFullScreenContentClosed.Raise();
        }
    };
    if (std::optional<AdError> error = network->OpenFullScreen(std::move(session))) {
        PostFailed(error->message);
        return;
    }
    // Cleared only after the network has accepted the session, so a refused showing leaves the ad
    // loaded for another try.
    loaded_ = false;
    const AdValue value{"USD", network->DrawPaidValueMicros()};
    network->Post([self, value] {
        if (std::shared_ptr<FullScreenAd> ad = self.lock()) {
            ad->OnAdFullScreenContentOpened.Raise();
            ad->OnAdImpressionRecorded.Raise();
            ad->OnAdPaid.Raise(value);
        }
    });
}

// Failures go through Post like the opened events, so handlers hear of them later and not from
// inside Show.
void FullScreenAd::PostFailed(std::string message) {
    std::shared_ptr<AdNetwork> network = network_.lock();
    if (!network) {
        return;
    }
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    network->Post([self, error = AdError{std::move(message)}] {
        if (std::shared_ptr<FullScreenAd> ad = self.lock()) {
            ad->OnAdFullScreenContentFailed.Raise(error);
        }
    });
}

}  // namespace furrow
