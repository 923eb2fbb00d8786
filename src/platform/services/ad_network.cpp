/*
 * Simulates an ad network on a clock that moves only in Advance. RequestFill queues a load with a
 * due time, Advance decides the loads that have come due and posts their results, and DrainEvents
 * runs what was posted. One full-screen session at a time goes from OpenFullScreen through the
 * reward countdown in Advance to CloseFullScreen. The fill chances and paid values draw from one
 * random generator, so with a fixed seed the results depend on the order of the calls.
 */
#include "platform/services/ad_network.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/services/banner_view.h"

namespace furrow {

namespace {

std::uint32_t SeedOf(const AdNetworkSettings& settings) {
    if (settings.seed) {
        return *settings.seed;
    }
    std::random_device device;
    return device();
}

}  // namespace

// The seed is read from settings_, not from the parameter, which has been moved from by then. This
// relies on settings_ being declared before random_.
AdNetwork::AdNetwork(AdNetworkSettings settings)
    : settings_(std::move(settings)), random_(SeedOf(settings_)) {}

void AdNetwork::Initialize(std::function<void(InitializationStatus)> onComplete) {
    initialized_ = true;
    if (onComplete) {
        Post([onComplete = std::move(onComplete)] { onComplete(InitializationStatus{true}); });
    }
}

void AdNetwork::Post(std::function<void()> event) {
    events_.push_back(std::move(event));
}

void AdNetwork::Advance(double realSeconds) {
    // A negative step counts as 0, so the clock never runs backwards.
    now_ += std::max(0.0, realSeconds);
    std::vector<PendingLoad> due;
    // Splits off the due loads before any is answered. With the clock at 1.6, loads due at 1.5,
    // 1.2 and 2.0 leave 2.0 waiting and are answered as 1.2, then 1.5. Both the partition and the
    // sort are stable, so equal due times keep their request order.
    auto firstLater = std::stable_partition(loads_.begin(), loads_.end(),
                                            [this](const PendingLoad& load) { return load.dueAt <= now_; });
    std::move(loads_.begin(), firstLater, std::back_inserter(due));
    loads_.erase(loads_.begin(), firstLater);
    std::stable_sort(due.begin(), due.end(),
                     [](const PendingLoad& a, const PendingLoad& b) { return a.dueAt < b.dueAt; });
    for (PendingLoad& load : due) {
        std::optional<AdError> error;
        if (!settings_.enabled) {
            error = AdError{"No fill: ads are switched off in this build"};
        } else if (load.adUnitId.empty()) {
            // The chance is drawn only when the two checks before it pass, so a refused load uses
            // up no random number. The draw is in [0, 1): a rate of 0 never fills and a rate of 1
            // does every time.
            error = AdError{"Invalid request: empty ad-unit id"};
        } else if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) >=
                   settings_.For(load.format).fillRate) {
            error = AdError{"No fill"};
        }
        Post([onResult = std::move(load.onResult), error = std::move(error)] { onResult(error); });
    }

    // Runs after the loads, so results from the same step are queued ahead of the reward.
    // rewardEarned is set even without a callback and keeps the reward from being posted again on
    // later steps.
    if (fullScreen_ && fullScreen_->format == AdFormat::Rewarded && !fullScreen_->rewardEarned &&
        SecondsShown() >= settings_.rewardedDuration) {
        fullScreen_->rewardEarned = true;
        if (fullScreen_->onReward) {
            Post(fullScreen_->onReward);
        }
    }
}

std::vector<std::string> AdNetwork::DrainEvents() {
    std::vector<std::string> faults;
    std::vector<std::function<void()>> batch;
    // Swapping leaves events_ empty, so a handler that posts appends to the new queue and cannot
    // disturb this loop or keep it running forever.
    batch.swap(events_);
    for (const std::function<void()>& event : batch) {
        try {
            event();
        } catch (const std::exception& error) {
            faults.emplace_back(error.what());
        } catch (...) {
            faults.emplace_back("unknown exception");
        }
    }
    return faults;
}

void AdNetwork::RequestFill(AdFormat format, const std::string& adUnitId,
                            std::function<void(std::optional<AdError>)> onResult) {
    // The latency is read now, so later changes to the settings do not move the due time. Even a
    // latency of 0 waits for the next Advance.
    loads_.push_back({now_ + settings_.For(format).latency, format, adUnitId, std::move(onResult)});
}

std::size_t AdNetwork::PendingLoads(AdFormat format) const {
    return static_cast<std::size_t>(std::count_if(
        loads_.begin(), loads_.end(), [format](const PendingLoad& load) { return load.format == format; }));
}

std::int64_t AdNetwork::DrawPaidValueMicros() {
    return std::uniform_int_distribution<std::int64_t>(1000, 50000)(random_);
}

std::optional<AdError> AdNetwork::OpenFullScreen(FullScreenSession session) {
    if (!settings_.enabled) {
        return AdError{"Ads are switched off in this build"};
    }
    if (fullScreen_) {
        return AdError{"Another full-screen ad is on screen"};
    }
    // The network's own fields are set only once both checks have passed, so a refused ad takes
    // neither a serial number nor a creative. The first serial is 1.
    session.serial = ++fullScreenSerial_;
    session.creative = NextCreative();
    session.openedAt = now_;
    session.rewardEarned = false;
    fullScreen_ = std::move(session);
    return std::nullopt;
}

double AdNetwork::SecondsShown() const {
    return fullScreen_ ? now_ - fullScreen_->openedAt : 0;
}

bool AdNetwork::CanCloseFullScreen() const {
    return fullScreen_ && SecondsShown() >= settings_.closeButtonDelay;
}

double AdNetwork::RewardSecondsLeft() const {
    if (!fullScreen_ || fullScreen_->format != AdFormat::Rewarded || fullScreen_->rewardEarned) {
        return 0;
    }
    return std::max(0.0, settings_.rewardedDuration - SecondsShown());
}

bool AdNetwork::CloseFullScreen() {
    if (!CanCloseFullScreen()) {
        return false;
    }
    // The callback is moved out first because the reset destroys the session. It runs in a later
    // drain, when the slot is already free, so its handler can open the next ad. Closing a
    // rewarded ad before the reward is earned ends the countdown without one.
    std::function<void()> onClosed = std::move(fullScreen_->onClosed);
    fullScreen_.reset();
    if (onClosed) {
        Post(std::move(onClosed));
    }
    return true;
}

void AdNetwork::AddCreative(HouseAdCreative creative) {
    const bool known = std::any_of(creatives_.begin(), creatives_.end(), [&](const HouseAdCreative& entry) {
        return entry.headline == creative.headline;
    });
    if (!known) {
        creatives_.push_back(std::move(creative));
    }
}

const HouseAdCreative* AdNetwork::CreativeFor(int creative) const {
    if (creatives_.empty()) {
        return nullptr;
    }
    // Wraps around the list: with three creatives, fill 4 shows the one at index 1. The pointer is
    // into the vector, so a later AddCreative can invalidate it.
    return &creatives_[static_cast<std::size_t>(creative) % creatives_.size()];
}

void AdNetwork::AddBanner(const std::shared_ptr<BannerView>& banner) {
    // The list holds weak references and does not keep banners alive. Dead entries are removed
    // here, when the next banner is added; until then VisibleBanners skips them.
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& entry) { return entry.expired(); });
    banners_.push_back(banner);
}

std::vector<AdNetwork::BannerSnapshot> AdNetwork::VisibleBanners() const {
    std::vector<BannerSnapshot> visible;
    if (!settings_.enabled) {
        return visible;
    }
    for (const std::weak_ptr<BannerView>& entry : banners_) {
        if (std::shared_ptr<BannerView> banner = entry.lock(); banner && banner->IsOnScreen()) {
            visible.push_back({banner->Size(), banner->Position(), banner->AdUnitId(), banner->Creative()});
        }
    }
    return visible;
}

}  // namespace furrow
