#pragma once

#include "platform/services/full_screen_ad.h"

namespace furrow {

// A full-screen ad between two screens of the game. Made by AdService::CreateInterstitial.
class InterstitialAd : public FullScreenAd {
public:
    InterstitialAd(std::weak_ptr<AdNetwork> network, std::string adUnitId)
        : FullScreenAd(std::move(network), AdFormat::Interstitial, std::move(adUnitId)) {}

    void Load(const AdRequest& /*request*/) { StartLoad(); }
};

}  // namespace furrow
