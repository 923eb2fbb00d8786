/*
 * Requests a banner from the ad network and takes the answer in a callback, which updates the
 * banner and then raises the matching event. The callback holds weak pointers only, so a pending
 * request keeps neither the banner nor the network alive.
 */
#include "platform/services/banner_view.h"

#include <utility>

#include "platform/services/ad_network.h"

namespace furrow {

BannerView::BannerView(std::weak_ptr<AdNetwork> network, std::string adUnitId, AdSize size,
                       AdPosition position)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::Load(const AdRequest& /*request*/) {
    std::shared_ptr<AdNetwork> network = network_.lock();
    if (!network || destroyed_) {
        return;
    }
    // Numbers the load so that only the latest one counts: if a second Load raises the number from
    // 4 to 5, the answer to load 4 is dropped.
    const int generation = ++loadGeneration_;
    std::weak_ptr<BannerView> self = weak_from_this();
    std::weak_ptr<AdNetwork> weakNetwork = network_;
    network->RequestFill(AdFormat::Banner, adUnitId_,
                         [self, weakNetwork, generation](const std::optional<AdError>& error) {
                             std::shared_ptr<BannerView> banner = self.lock();
                             if (!banner || banner->destroyed_ || banner->loadGeneration_ != generation) {
                                 return;
                             }
                             if (error) {
                                 banner->OnBannerAdLoadFailed.Raise(*error);
                             } else {
                                 banner->loaded_ = true;
                                 if (std::shared_ptr<AdNetwork> filled = weakNetwork.lock()) {
                                     banner->creative_ = filled->NextCreative();
                                 }
                                 // Raised last, so that handlers find the loaded state and
                                 // creative already set.
                                 banner->OnBannerAdLoaded.Raise();
                             }
                         });
}

// Later Load calls return early, and an answer still on its way is ignored.
void BannerView::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}

}  // namespace furrow
