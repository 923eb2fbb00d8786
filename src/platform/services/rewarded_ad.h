#pragma once

#include "platform/services/full_screen_ad.h"

namespace furrow {

// A full-screen ad that earns a reward when watched for the network's rewarded duration; closing
// it earlier raises only the closed event. Made by AdService::CreateRewarded. The object can be
// loaded again after it was shown.
class RewardedAd : public FullScreenAd {
public:
    RewardedAd(std::weak_ptr<AdNetwork> network, std::string adUnitId)
        : FullScreenAd(std::move(network), AdFormat::Rewarded, std::move(adUnitId)) {}

    void Load(const AdRequest& /*request*/) { StartLoad(); }

    AdEvent<Reward> OnUserEarnedReward;

protected:
    void RaiseReward() override { OnUserEarnedReward.Raise(Reward{"coins", 1}); }
};

}  // namespace furrow
