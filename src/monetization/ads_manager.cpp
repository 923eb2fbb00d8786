/*
 * Recalls the stored consent answer or waits for one, then starts the ads and analytics services
 * and queues three delayed steps: load the ads, show the banner, change scene. Each format keeps
 * its current ad in a shared pointer that its load method fills and its show method tests, so a
 * show call before the load does nothing visible. Ad events come back through Handler, which finds
 * the manager again by a weak reference and runs the matching Handle method. For rewarded and
 * app-open ads those methods request the next ad, so the two formats keep themselves supplied.
 * Reward callbacks wait in successCallBack between the show and the earned event.
 */
#include "monetization/ads_manager.h"

#include <algorithm>
#include <utility>

#include "platform/callback_guard.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs/prefs_batch.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/scenes/scene_loader.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/app.h"
#include "progress/prefs_keys.h"

namespace furrow {

namespace {

// The three delays all count from InitializeSDKs, not from one another. The banner's must stay the
// longer of the first two: ShowBanner does nothing while bannerView is empty, and LoadAllAds fills
// it at 2 seconds, one second before the show at 3.
constexpr double kLoadAllAdsDelay = 2;
constexpr double kShowBannerDelay = 3;
constexpr double kLoadSceneDelay = 6;
constexpr int kNextSceneBuildIndex = 1;

}  // namespace

// The strings are the names by which members are reached from outside the code, and DelayedCall in
// InitializeSDKs uses three of them. They have to stay spelled as they are, "LoadRewarededVideo"
// included, even if a member is renamed. Loaded ads, waiting callbacks and isShowingAd are
// run-time state and are left out.
void AdsManager::Describe(TypeBuilder<AdsManager>& type) {
    type.Field("bannerPosition", &AdsManager::bannerPosition);
    type.Field("largeBannerPosition", &AdsManager::largeBannerPosition);
    type.Field("isTestMode", &AdsManager::isTestMode);
    type.Field("isChildDirected", &AdsManager::isChildDirected);
    type.Field("loadScene", &AdsManager::loadScene);
    type.Field("bannerId", &AdsManager::bannerId);
    type.Field("interId", &AdsManager::interId);
    type.Field("rewardedId", &AdsManager::rewardedId);
    type.Field("appOpenId", &AdsManager::appOpenId);
    type.Field("largeBannerId", &AdsManager::largeBannerId);
    type.Field("appOpenAdOrientation", &AdsManager::appOpenAdOrientation);
    type.Field("useConsent", &AdsManager::useConsent);
    type.Field("consentCanvas", &AdsManager::consentCanvas);
    type.Field("privacyPolicyLink", &AdsManager::privacyPolicyLink);

    type.Operation("OnAcceptConsent", &AdsManager::OnAcceptConsent);
    type.Operation("OnDeclineConsent", &AdsManager::OnDeclineConsent);
    type.Operation("OnClickPrivacyPolicyBtn", &AdsManager::OnClickPrivacyPolicyBtn);
    type.Operation("LoadAllAds", &AdsManager::LoadAllAds);
    type.Operation("ShowBanner", &AdsManager::ShowBanner);
    type.Operation("LoadScene", &AdsManager::LoadScene);
    type.Operation("ShowInterstitial", &AdsManager::ShowInterstitial);
    type.Operation("ShowLargeBanner", &AdsManager::ShowLargeBanner);
    type.Operation("HideLargeBanner", &AdsManager::HideLargeBanner);
    type.Operation("showRewarded", &AdsManager::showRewarded);
    type.Operation("GiveRewardTest", &AdsManager::GiveRewardTest);
    type.Operation("showInterDefault", &AdsManager::showInterDefault);
    type.Operation("LoadRewarededVideo", &AdsManager::LoadRewarededVideo);
    type.Operation("HideBanner", &AdsManager::HideBanner);
}

// The returned closure holds a Ref instead of a plain pointer, so an event that arrives after the
// manager is gone is dropped. `name` is kept as a bare pointer and must outlive the subscription,
// which string literals do. The return type is deduced, so this definition has to stand above its
// first use in LoadAllAds.
template <class... Args, class F>
auto AdsManager::Handler(const char* name, F call) {
    return [self = Ref<AdsManager>(*this), name, call](const Args&... args) {
        if (AdsManager* manager = self.Get()) {
            GuardedCall(manager->GetLog(), *manager, name, [&] { call(*manager, args...); });
        }
    };
}

void AdsManager::OnCreate() {
    // The first manager takes the shared reference and outlives its scene; one created while that
    // reference is still set neither replaces it nor is kept across loads.
    if (!Instance) {
        Instance = *this;
        Object().KeepAcrossLoads();
    }
}

void AdsManager::OnStart() {
    if (!useConsent) {
        InitializeSDKs();
        return;
    }
    const PrefsStore& prefs = GetEngine().System<PrefsStore>();
    // FirstTime is "False" once an answer has been stored; a missing key or another value brings
    // up the consent screen. A stored answer is replayed through the button methods, which write
    // the same values again and start the services. Anything but "True" in Consent counts as
    // declined.
    if (prefs.GetString(PrefsKeys::FirstTime) == "False") {
        if (prefs.GetString(PrefsKeys::Consent) == "True") {
            OnAcceptConsent();
        } else {
            OnDeclineConsent();
        }
        return;
    }
    // Nothing else starts until the player answers.
    consentCanvas->SetActive(true);
}

void AdsManager::OnAcceptConsent() {
    PrefsStore& prefs = GetEngine().System<PrefsStore>();
    {
        // The two keys belong together: FirstTime alone would make the next start read a missing
        // answer as declined. The inner block closes the batch before the services start.
        const PrefsBatch answer(prefs);
        prefs.SetString(PrefsKeys::Consent, "True");
        prefs.SetString(PrefsKeys::FirstTime, "False");
    }
    // A replayed answer may come from a scene without a consent screen.
    if (consentCanvas) {
        consentCanvas->SetActive(false);
    }
    InitializeSDKs();
}

void AdsManager::OnDeclineConsent() {
    PrefsStore& prefs = GetEngine().System<PrefsStore>();
    {
        const PrefsBatch answer(prefs);
        prefs.SetString(PrefsKeys::Consent, "False");
        prefs.SetString(PrefsKeys::FirstTime, "False");
    }
    if (consentCanvas) {
        consentCanvas->SetActive(false);
    }
    InitializeSDKs();
}

void AdsManager::ChangeConsent(bool accepted) {
    // A visible consent screen means that OnStart is still waiting and no service runs yet, so the
    // answer has to take the full path that also hides the screen and calls InitializeSDKs.
    // Otherwise only the stored answer changes; going through the button methods would start the
    // services and their timers a second time.
    if (consentCanvas && consentCanvas->ActiveSelf()) {
        accepted ? OnAcceptConsent() : OnDeclineConsent();
        return;
    }
    PrefsStore& prefs = GetEngine().System<PrefsStore>();
    const PrefsBatch answer(prefs);
    prefs.SetString(PrefsKeys::Consent, accepted ? "True" : "False");
    prefs.SetString(PrefsKeys::FirstTime, "False");
}

void AdsManager::OnClickPrivacyPolicyBtn() {
    GetEngine().System<App>().OpenUrl(privacyPolicyLink);
}

void AdsManager::InitializeSDKs() {
    Ads().Initialize([](InitializationStatus) {});
    if (isChildDirected) {
        Ads().SetRequestConfiguration(RequestConfiguration{MaxAdContentRating::G});
    }
    GetEngine().System<AnalyticsService>().Start();
    // These strings must match the operation names registered in Describe.
    DelayedCall("LoadAllAds", kLoadAllAdsDelay);
    DelayedCall("ShowBanner", kShowBannerDelay);
    DelayedCall("LoadScene", kLoadSceneDelay);
}

void AdsManager::LoadAllAds() {
    // Banners and interstitials are requested first, then the two formats that renew themselves.
    // The foreground subscription is made here, once per call, so this method is meant to run a
    // single time per manager.
    RequestBanner();
    RequestLargeBanner();
    LoadInterstitialAd();
    LoadRewardedVideoAd();
    LoadAppOpenAd();
    Ads().OnAppStateChanged.Subscribe(Handler<AppState>(
        "OnAppStateChanged", [](AdsManager& manager, AppState state) { manager.OnAppStateChanged(state); }));
}

void AdsManager::LoadScene() {
    // With loadScene off the timer still fires but the current scene stays.
    if (loadScene) {
        GetEngine().System<SceneLoader>().LoadScene(kNextSceneBuildIndex);
    }
}

std::string AdsManager::AdUnitId(AdFormat format, const std::string& configured) const {
    // Test mode ignores the configured id and takes the service's test id for the format. Both
    // banners ask as AdFormat::Banner, so they share one test id while their configured ids stay
    // separate.
    return isTestMode ? std::string(AdService::TestAdUnitId(format)) : configured;
}

bool AdsManager::AdsRemoved() const {
    // Compared with lower-case "true", unlike the "True" and "False" of the consent keys. The
    // store is read on each call, so a changed value counts from the next request or show without
    // a restart.
    return GetEngine().System<PrefsStore>().GetString(PrefsKeys::RemoveAds) == "true";
}

AdService& AdsManager::Ads() const {
    return GetEngine().System<AdService>();
}

// Banners.

void AdsManager::RequestBanner() {
    // Leaving bannerView empty is what suppresses the banner: ShowBanner and HideBanner both test
    // the pointer and do not look at the setting themselves.
    if (AdsRemoved()) {
        return;
    }
    bannerView = Ads().CreateBanner(AdUnitId(AdFormat::Banner, bannerId), AdSize::Banner, bannerPosition);
    bannerView->Load(AdRequest{});
}

void AdsManager::ShowBanner() {
    if (bannerView) {
        bannerView->Show();
    }
}

void AdsManager::HideBanner() {
    if (bannerView) {
        bannerView->Hide();
    }
}

void AdsManager::RequestLargeBanner() {
    if (AdsRemoved()) {
        return;
    }
    largeBannerView = Ads().CreateBanner(AdUnitId(AdFormat::Banner, largeBannerId), AdSize::MediumRectangle,
                                         largeBannerPosition);
    largeBannerView->Load(AdRequest{});
    // Hidden straight after the request, so that the ad can load ahead of time and appears only
    // when ShowLargeBanner is called.
    largeBannerView->Hide();
}

void AdsManager::ShowLargeBanner() {
    if (largeBannerView) {
        largeBannerView->Show();
    }
}

void AdsManager::HideLargeBanner() {
    if (largeBannerView) {
        largeBannerView->Hide();
    }
    // Replaces the view just hidden with a new one, so that the next ShowLargeBanner has a fresh
    // ad. This also runs when there was no view to hide.
    RequestLargeBanner();
}

// Interstitials.

void AdsManager::LoadInterstitialAd() {
    interstitial = Ads().CreateInterstitial(AdUnitId(AdFormat::Interstitial, interId));
    interstitial->Load(AdRequest{});
}

// The analytics event is sent only when an ad was ready and shown, with the same placement name.
// In both cases a new ad object is then requested, so a call that came too early shows nothing but
// still prepares a later one.
void AdsManager::ShowInterstitial(std::string placementName) {
    if (AdsRemoved()) {
        return;
    }
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show(placementName);
        GetEngine().System<AnalyticsService>().SendAdEvent(AnalyticsAdType::Interstitial, placementName);
    }
    LoadInterstitialAd();
}

// Shows whatever is loaded without a placement or an analytics event, and requests no successor;
// that is left to the next ShowInterstitial.
void AdsManager::showInterDefault() {
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    }
}

// Rewarded ads.

void AdsManager::LoadRewardedVideoAd() {
    // Builds a new ad object in place of the old one, so its handlers must be attached again, and
    // before the load starts, or a quick result could be missed. The earned-reward handler is not
    // among them: showRewardedVideoAd adds it at the moment of showing.
    rewardedAd = Ads().CreateRewarded(AdUnitId(AdFormat::Rewarded, rewardedId));
    rewardedAd->OnAdFullScreenContentClosed.Subscribe(
        Handler<>("HandleRewardedAdClosed", [](AdsManager& manager) { manager.HandleRewardedAdClosed(); }));
    rewardedAd->OnAdFullScreenContentFailed.Subscribe(Handler<AdError>(
        "HandleRewardedAdFailedToShow",
        [](AdsManager& manager, const AdError&) { manager.HandleRewardedAdFailedToShow(); }));
    rewardedAd->OnAdLoaded.Subscribe(
        Handler<>("HandleRewardedAdLoaded", [](AdsManager& manager) { manager.HandleRewardedAdLoaded(); }));
    rewardedAd->OnAdFailedToLoad.Subscribe(Handler<AdError>(
        "HandleRewardedAdFailedToLoad",
        [](AdsManager& manager, const AdError&) { manager.HandleRewardedAdFailedToLoad(); }));
    LoadCurrentRewarded();
}

void AdsManager::LoadCurrentRewarded() {
    // Set before Load, so that a result delivered during the call is not overwritten. A flag left
    // at true would keep RetryRewardedLoad from asking again. The caller makes sure that
    // rewardedAd is set.
    rewardedLoading_ = true;
    rewardedAd->Load(AdRequest{});
}

bool AdsManager::IsRewardedAvailable() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

bool AdsManager::isRewardedVideoAvailable() const {
    return IsRewardedAvailable();
}

void AdsManager::ShowRewarded(RewardCallback callback) {
    if (IsRewardedAvailable()) {
        showRewardedVideoAd(std::move(callback));
    } else {
        // Callers check IsRewardedAvailable first and warn the player themselves.
        LoadRewardedVideoAd();
    }
}

void AdsManager::showRewarded() {
    // The manager is named as the callback's owner, and HandleUserEarnedReward checks the owner
    // before the call, which is what makes capturing `this` workable here.
    ShowRewarded(RewardCallback(*this, [this] { GiveRewardTest(); }));
}

void AdsManager::GiveRewardTest() {
    GetLog().Info("Rewarded video has been rewareded");
}

void AdsManager::LoadRewarededVideo() {
    if (rewardedAd) {
        LoadCurrentRewarded();
    }
}

void AdsManager::showRewardedVideoAd(RewardCallback callback) {
    if (!IsRewardedAvailable()) {
        return;
    }
    // Queued before Show, so that the earned event finds the callback waiting.
    successCallBack.push_back(std::move(callback));
    rewardedAd->OnUserEarnedReward.Subscribe(
        Handler<Reward>("HandleUserEarnedReward",
                        [](AdsManager& manager, const Reward&) { manager.HandleUserEarnedReward(); }));
    rewardedAd->Show();
}

void AdsManager::HandleUserEarnedReward() {
    // An ad closed early is loaded again on the same object, so a later show adds a second handler
    // to it. The first handler to run empties the list, and the next one stops here instead of
    // requesting yet another ad.
    if (successCallBack.empty()) {
        return;
    }
    // Taken out first: a callback may show another rewarded ad and add to the list.
    std::vector<RewardCallback> pending;
    pending.swap(successCallBack);
    for (const RewardCallback& callback : pending) {
        // The owner left with its scene (the ad was closed early, then the level was left).
        if (!callback.OwnerAlive() || !callback.onEarned) {
            continue;
        }
        // Each callback has its own guard, so a fault in one is logged and the remaining rewards
        // are still paid.
        GuardedCall(GetLog(), *callback.owner.Get(), "reward callback", callback.onEarned);
    }
    LoadRewardedVideoAd();
}

void AdsManager::HandleRewardedAdClosed() {
    // The reward of a watched ad was paid before its close; what still waits belongs to an ad
    // closed early. Keeping it would pay it with the next ad the player watches.
    successCallBack.clear();
    if (rewardedAd) {
        LoadCurrentRewarded();
    }
}

void AdsManager::HandleRewardedAdFailedToShow() {
    // An ad that could not be shown earns nothing, so its callback must not wait for the next one.
    successCallBack.clear();
}

void AdsManager::HandleRewardedAdLoaded() {
    rewardedLoading_ = false;
    rewardedLoadFailures_ = 0;
}

void AdsManager::HandleRewardedAdFailedToLoad() {
    rewardedLoading_ = false;
    // A wait already under way covers this failure too; it starts no second timer and does not
    // lengthen the next delay.
    if (IsRoutineRunning(rewardedRetry_)) {
        return;
    }
    // 5, 10, 20, 40, then every 60 seconds of real time: a paused level still gets its offer.
    const double delay = std::min(60.0, 5.0 * (1 << std::min(rewardedLoadFailures_, 4)));
    ++rewardedLoadFailures_;
    rewardedRetry_ = StartRoutine("RetryRewardedLoad", RetryRewardedLoad(delay));
}

Routine AdsManager::RetryRewardedLoad(double delay) {
    co_await WaitRealSeconds{delay};
    // Checked after the wait because a closed ad, a show request or the test screen may have
    // started or finished a load in the meantime.
    if (rewardedAd && !rewardedAd->IsLoaded() && !rewardedLoading_) {
        LoadCurrentRewarded();
    }
}

// App-open ads.

void AdsManager::LoadAppOpenAd() {
    // The result may arrive after the manager is gone, so the closure keeps a Ref and looks it up
    // first. On an error the stored ad is left as it was.
    Ref<AdsManager> self(*this);
    Ads().LoadAppOpenAd(
        AdUnitId(AdFormat::AppOpen, appOpenId), appOpenAdOrientation, AdRequest{},
        [self](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
            AdsManager* manager = self.Get();
            if (manager == nullptr) {
                return;
            }
            GuardedCall(manager->GetLog(), *manager, "LoadAppOpenAd", [&] {
                if (error) {
                    manager->GetLog().Info("Failed to load the ad. (reason: " + error->message + ")");
                    return;
                }
                manager->appOpenAd = std::move(ad);
            });
        });
}

bool AdsManager::IsAdAvailable() const {
    return appOpenAd != nullptr;
}

void AdsManager::OnAppStateChanged(AppState state) {
    if (state == AppState::Foreground) {
        ShowAppOpenAd();
    }
}

void AdsManager::ShowAppOpenAd() {
    // The second test covers a return to the foreground while an app-open ad is already on screen.
    if (!appOpenAd || isShowingAd) {
        return;
    }
    appOpenAd->OnAdFullScreenContentClosed.Subscribe(
        Handler<>("HandleAdDidDismissFullScreenContent",
                  [](AdsManager& manager) { manager.HandleAdDidDismissFullScreenContent(); }));
    appOpenAd->OnAdFullScreenContentFailed.Subscribe(Handler<AdError>(
        "HandleAdFailedToPresentFullScreenContent", [](AdsManager& manager, const AdError& error) {
            manager.HandleAdFailedToPresentFullScreenContent(error);
        }));
    appOpenAd->OnAdFullScreenContentOpened.Subscribe(
        Handler<>("HandleAdDidPresentFullScreenContent",
                  [](AdsManager& manager) { manager.HandleAdDidPresentFullScreenContent(); }));
    appOpenAd->OnAdImpressionRecorded.Subscribe(Handler<>(
        "HandleAdDidRecordImpression", [](AdsManager& manager) { manager.HandleAdDidRecordImpression(); }));
    appOpenAd->OnAdPaid.Subscribe(
        Handler<AdValue>("HandlePaidEvent",
                         [](AdsManager& manager, const AdValue& value) { manager.HandlePaidEvent(value); }));
    appOpenAd->Show();
}

void AdsManager::HandleAdDidDismissFullScreenContent() {
    GetLog().Info("Closed app open ad");
    // A shown ad is not used again: it is dropped and a new one requested for the next return to
    // the foreground.
    appOpenAd = nullptr;
    isShowingAd = false;
    LoadAppOpenAd();
}

void AdsManager::HandleAdFailedToPresentFullScreenContent(const AdError& error) {
    GetLog().Info("Failed to present the ad (reason: " + error.message + ")");
    // isShowingAd needs no reset for an ad that never opened, since only the opened event sets it.
    appOpenAd = nullptr;
    LoadAppOpenAd();
}

void AdsManager::HandleAdDidPresentFullScreenContent() {
    GetLog().Info("Displayed app open ad");
    isShowingAd = true;
}

void AdsManager::HandleAdDidRecordImpression() {
    GetLog().Info("Recorded ad impression");
}

void AdsManager::HandlePaidEvent(const AdValue& value) {
    GetLog().Info("Received paid event. (currency: " + value.currencyCode +
                  ", value: " + std::to_string(value.valueMicros));
}

}  // namespace furrow
