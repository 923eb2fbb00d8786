#pragma once

#include <memory>
#include <string>

#include "platform/services/ad_event.h"
#include "platform/services/ad_types.h"

namespace furrow {

class AdNetwork;

// A banner of the ad service at a fixed position. It appears once loaded unless hidden; Show and
// Hide only switch whether it is drawn. Made by AdService::CreateBanner; a banner nobody holds any
// longer disappears.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::weak_ptr<AdNetwork> network, std::string adUnitId, AdSize size, AdPosition position);

    void Load(const AdRequest& request);
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    // Takes it off the screen for good; later loads do nothing.
    void Destroy();

    bool IsLoaded() const { return loaded_; }
    bool IsVisible() const { return visible_; }
    bool IsOnScreen() const { return loaded_ && visible_ && !destroyed_; }
    const std::string& AdUnitId() const { return adUnitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    // The network's number of the creative its last fill shows.
    int Creative() const { return creative_; }

    AdEvent<> OnBannerAdLoaded;
    AdEvent<AdError> OnBannerAdLoadFailed;

private:
    std::weak_ptr<AdNetwork> network_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;
    bool visible_ = true;
    bool destroyed_ = false;
    int creative_ = 0;
    // A newer load makes the results of older ones stale.
    int loadGeneration_ = 0;
};

}  // namespace furrow
