#pragma once

#include <memory>
#include <string>
#include <vector>

#include "monetization/reward_callback.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/services/ad_types.h"
#include "platform/type_builder.h"

namespace furrow {

class AdService;
class AppOpenAd;
class BannerView;
class InterstitialAd;
class RewardedAd;
struct AdError;
struct AdValue;

// The game's one gateway to the ads service. Lives in the start-up scene and survives every scene
// load: asks for consent once, starts the ads and analytics services, loads every format on timers
// and moves on to build index 1. The rest of the game reaches it through `Instance` to show
// interstitials at fixed places, rewarded ads that double a level's cash, and the large banner of
// the loading screens; on its own it shows an app-open ad whenever the game comes back to the
// foreground. "RemoveAds" = "true" suppresses both banners and the interstitials.
class AdsManager : public Component {
public:
    static inline Ref<AdsManager> Instance;

    AdPosition bannerPosition = AdPosition::Top;
    AdPosition largeBannerPosition = AdPosition::Top;
    bool isTestMode = false;
    bool isChildDirected = false;
    bool loadScene = false;
    std::string bannerId;
    std::string interId;
    std::string rewardedId;
    std::string appOpenId;
    std::string largeBannerId;
    ScreenOrientation appOpenAdOrientation = ScreenOrientation::Portrait;
    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<BannerView> largeBannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    std::shared_ptr<RewardedAd> rewardedAd;
    std::shared_ptr<AppOpenAd> appOpenAd;
    bool useConsent = false;
    Ref<SceneObject> consentCanvas;
    std::string privacyPolicyLink;
    // Waiting for the next earned reward, oldest first.
    std::vector<RewardCallback> successCallBack;
    // True while an app-open ad is on screen.
    bool isShowingAd = false;

    static void Describe(TypeBuilder<AdsManager>& type);

protected:
    void OnCreate() override;
    void OnStart() override;

public:
    // Consent screen buttons.
    void OnAcceptConsent();
    void OnDeclineConsent();
    void OnClickPrivacyPolicyBtn();
    // The settings screen's change of the answer, stored as the consent buttons store it; when
    // the consent screen still waits, it is that screen's answer.
    void ChangeConsent(bool accepted);

    // Called by name, counted from the start of the services.
    void LoadAllAds();
    void ShowBanner();
    void LoadScene();

    void ShowInterstitial(std::string placementName);
    bool IsRewardedAvailable() const;
    void ShowRewarded(RewardCallback callback);
    void ShowLargeBanner();
    void HideLargeBanner();

    // The test screen's operations.
    void showRewarded();
    void GiveRewardTest();
    void showInterDefault();
    bool isRewardedVideoAvailable() const;
    void LoadRewarededVideo();
    void HideBanner();
    bool IsAdAvailable() const;

private:
    void InitializeSDKs();
    std::string AdUnitId(AdFormat format, const std::string& configured) const;
    bool AdsRemoved() const;
    AdService& Ads() const;

    void RequestBanner();
    void RequestLargeBanner();
    void LoadInterstitialAd();
    void LoadRewardedVideoAd();
    void showRewardedVideoAd(RewardCallback callback);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToShow();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad();
    void LoadCurrentRewarded();
    Routine RetryRewardedLoad(double delay);

    void LoadAppOpenAd();
    void OnAppStateChanged(AppState state);
    void ShowAppOpenAd();
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const AdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const AdValue& value);

    // A handler for an ad event: runs `call` on this manager while it lives, inside the engine's
    // guard, so that a fault in one handler is logged with the manager's path.
    template <class... Args, class F>
    auto Handler(const char* name, F call);

    // A failed rewarded load is asked again after a growing wait, one load at a time.
    bool rewardedLoading_ = false;
    int rewardedLoadFailures_ = 0;
    RoutineHandle rewardedRetry_;
};

}  // namespace furrow
