#pragma once

#include "platform/services/full_screen_ad.h"

namespace furrow {

// A full-screen ad shown when the player comes back to the game. It arrives loaded through
// AdService::LoadAppOpenAd and can be shown once; a second Show raises the failed event.
class AppOpenAd : public FullScreenAd {
public:
    AppOpenAd(std::weak_ptr<AdNetwork> network, std::string adUnitId, ScreenOrientation orientation)
        : FullScreenAd(std::move(network), AdFormat::AppOpen, std::move(adUnitId)),
          orientation_(orientation) {}

    ScreenOrientation Orientation() const { return orientation_; }

private:
    friend class AdService;

    ScreenOrientation orientation_;
};

}  // namespace furrow
