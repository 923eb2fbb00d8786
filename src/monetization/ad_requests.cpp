/*
 * Forwards ad requests to the AdsManager instance and quietly drops them when there is none.
 */
#include "monetization/ad_requests.h"

#include <utility>

#include "monetization/ads_manager.h"

namespace furrow {

void ShowInterstitial(std::string placement) {
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowInterstitial(std::move(placement));
    }
}

void ShowLargeBanner() {
    if (AdsManager::Instance) {
        AdsManager::Instance->ShowLargeBanner();
    }
}

void HideLargeBanner() {
    if (AdsManager::Instance) {
        AdsManager::Instance->HideLargeBanner();
    }
}

bool ShowRewarded(RewardCallback callback) {
    AdsManager* ads = AdsManager::Instance.Get();
    // The null test must come first, since the availability test goes through the pointer. On
    // false the callback is not called here.
    if (ads == nullptr || !ads->IsRewardedAvailable()) {
        return false;
    }
    ads->ShowRewarded(std::move(callback));
    return true;
}

}  // namespace furrow
