/*
 * Plays ads through simulated frames and checks what reaches the screen, the analytics record and
 * the log. Tests that need loaded ads begin with StartedManager; those that look at a load in
 * progress or change the settings call AddServices, MakeManager and StartFrame in that order,
 * because the settings are handed over when the services are added. Loads begin about 2 s after
 * the start frame and then take the fixture's latency, so the waits are built from those two. A
 * pointer kept from before a call tells whether the manager kept its ad object or replaced it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monetization/ads_fixture.h"
#include "progress/prefs_keys.h"

namespace furrow::test {
namespace {

using AdFormatsTest = AdsFixture;

// A component that stands for a level's doubled-reward button.
class RewardOwner : public Component {};

// At 2.05 s the load requested at 2 s still has most of its 1 s latency to go, so the call finds
// an ad that is not ready. The request that replaces it needs a full latency of its own.
TEST_F(AdFormatsTest, InterstitialWithNothingLoadedShowsNothingSendsNothingAndStartsALoad) {
    AddServices();
    AdsManager& manager = MakeManager();
    StartFrame();
    TickSeconds(2.05);  // LoadAllAds has run; the interstitial is still loading
    const InterstitialAd* loading = manager.interstitial.get();
    ASSERT_NE(loading, nullptr);
    ASSERT_FALSE(loading->IsLoaded());

    manager.ShowInterstitial("next_btn");
    engine_.Tick(0.1);
    EXPECT_EQ(Network().FullScreen(), nullptr);
    EXPECT_TRUE(analytics_->Sent().empty());
    EXPECT_NE(manager.interstitial.get(), loading) << "a new request replaces the unfinished one";
    TickSeconds(kInterstitialLatency + 0.1);
    EXPECT_TRUE(manager.interstitial->IsLoaded());
}

// The first call uses up the loaded ad and leaves an unloaded one in its place before it returns,
// so the second call in the same frame has nothing to show. Both pass the same label, so it is the
// single analytics entry that proves one report.
TEST_F(AdFormatsTest, TwoInterstitialsInARowShowOneAndReportOne) {
    AdsManager& manager = StartedManager();
    ASSERT_TRUE(manager.interstitial->IsLoaded());

    manager.ShowInterstitial("pause_btn");
    const InterstitialAd* fresh = manager.interstitial.get();
    EXPECT_FALSE(fresh->IsLoaded());
    manager.ShowInterstitial("pause_btn");
    EXPECT_NE(manager.interstitial.get(), fresh) << "the second call only starts another load";
    engine_.Tick(0.1);

    ASSERT_NE(Network().FullScreen(), nullptr);
    EXPECT_EQ(Network().FullScreen()->format, AdFormat::Interstitial);
    EXPECT_EQ(Network().FullScreen()->label, "pause_btn");
    ASSERT_EQ(analytics_->Sent().size(), 1u);
    EXPECT_EQ(analytics_->Sent()[0].location, "pause_btn");
}

// Closing a rewarded ad early drops its request: the next ad watched to the end pays its own
// reward once, never the one given up before (nor one whose ad could not be shown).
TEST_F(AdFormatsTest, RewardClosedEarlyIsDroppedAndTheNextAdPaysOnlyItsOwn) {
    AdsManager& manager = StartedManager();
    SceneObject& level = engine_.GetScene().CreateObject("Level");
    auto& owner = level.AddComponent<RewardOwner>();
    std::vector<std::string> ran;

    // Two rounds leave two abandoned callbacks behind before an ad is watched to the end; either
    // one running late would add its name to ran.
    for (const char* early : {"first", "second"}) {
        TickSeconds(kRewardedLatency + 0.1);  // the closed object loads again
        ASSERT_TRUE(manager.IsRewardedAvailable());
        manager.ShowRewarded(RewardCallback(owner, [&ran, early] { ran.push_back(early); }));
        engine_.Tick(0.1);
        CloseFullScreenAd();  // 1.2 s of a 5 s ad: no reward
        EXPECT_TRUE(manager.successCallBack.empty());
    }
    EXPECT_TRUE(ran.empty());

    TickSeconds(kRewardedLatency + 0.1);
    ASSERT_TRUE(manager.IsRewardedAvailable());
    manager.ShowRewarded(RewardCallback(owner, [&ran] { ran.push_back("watched"); }));
    TickSeconds(5.2);
    CloseFullScreenAd();
    TickSeconds(kRewardedLatency + 0.1);
    EXPECT_EQ(ran, std::vector<std::string>{"watched"});
    EXPECT_TRUE(manager.successCallBack.empty());
    EXPECT_FALSE(engine_.GetLog().Contains("[engine]"));
}

// A rewarded load that did not fill is asked again after 5, 10, 20 ... up to 60 seconds of real
// time, one load at a time, so a run that started offline still offers the doubled reward.
TEST_F(AdFormatsTest, AFailedRewardedLoadIsRetriedAfterAGrowingWait) {
    AdNetworkSettings settings = DefaultAdSettings();
    settings.For(AdFormat::Rewarded).fillRate = 0;
    AddServices(settings);
    AdsManager& manager = MakeManager();
    StartFrame();
    const auto pending = [&] { return Network().PendingLoads(AdFormat::Rewarded); };
    // Real seconds until the number of pending loads becomes `count` (at most a minute and a half).
    const auto secondsUntil = [&](std::size_t count) {
        // Unscaled time keeps counting once the test sets the time scale to 0.
        const double from = engine_.GetTime().unscaledTime;
        // 900 frames of 0.1 s give up after 90 s, beyond the longest wait of 60 s, so a count that
        // is not reached fails the EXPECT_NEAR instead of looping forever.
        for (int frame = 0; frame < 900 && pending() != count; ++frame) {
            engine_.Tick(0.1);
        }
        return engine_.GetTime().unscaledTime - from;
    };
    secondsUntil(1);  // LoadAllAds, 2 s after the start
    const RewardedAd* retried = manager.rewardedAd.get();

    engine_.GetTime().timeScale = 0;  // a paused level: the wait runs on real time
    // The wait doubles from 5 to 40; the next doubling, 80, is held at 60, and the second 60 shows
    // that it stays there. Every round begins and ends with one load pending, and the 0.25 s
    // tolerance absorbs the 0.1 s frames.
    for (const double wait : {5.0, 10.0, 20.0, 40.0, 60.0, 60.0}) {
        EXPECT_NEAR(secondsUntil(0), kRewardedLatency, 0.25) << "one load, answered with no fill";
        EXPECT_NEAR(secondsUntil(1), wait, 0.25) << "the retry";
        EXPECT_EQ(pending(), 1u) << "never two loads at once";
        EXPECT_FALSE(manager.IsRewardedAvailable());
    }
    EXPECT_EQ(manager.rewardedAd.get(), retried) << "the same object asks again";

    Network().SetFillRate(AdFormat::Rewarded, 1);  // the player is back online
    // The load pending here was requested while the rate was 0, and the next retry would be a
    // minute off, so the ad that becomes available must come from this very load.
    secondsUntil(0);
    engine_.Tick(0.1);
    EXPECT_TRUE(manager.IsRewardedAvailable());
}

// The first ad closes about 1.2 s into its 5 s and its owner is then destroyed with the level,
// while the manager lives on. The next reward, whose owner still exists, must add just its own
// entry.
TEST_F(AdFormatsTest, ACallbackWhoseOwnerDiedDoesNotRun) {
    AdsManager& manager = StartedManager();
    SceneObject& level = engine_.GetScene().CreateObject("Level");
    auto& leaving = level.AddComponent<RewardOwner>();
    auto& staying = engine_.GetScene().CreateObject("Home").AddComponent<RewardOwner>();
    std::vector<std::string> ran;

    manager.ShowRewarded(RewardCallback(leaving, [&ran] { ran.push_back("left level"); }));
    engine_.Tick(0.1);
    CloseFullScreenAd();
    engine_.GetScene().Destroy(level);  // the player leaves the level
    TickSeconds(kRewardedLatency + 0.1);
    ASSERT_TRUE(manager.IsRewardedAvailable());

    manager.ShowRewarded(RewardCallback(staying, [&ran] { ran.push_back("home"); }));
    // The card is left open: the reward is paid at 5 s without waiting for the close.
    TickSeconds(5.2);
    EXPECT_EQ(ran, std::vector<std::string>{"home"});
}

// With the load unfinished, the call clears successCallBack at once and replaces the request. The
// later showRewarded passes no callback, so its reward would set off the old one if it had been
// kept.
TEST_F(AdFormatsTest, RewardedWithNothingLoadedDropsTheCallbackAndLoads) {
    AddServices();
    AdsManager& manager = MakeManager();
    StartFrame();
    TickSeconds(2.05);
    ASSERT_FALSE(manager.IsRewardedAvailable());
    const RewardedAd* loading = manager.rewardedAd.get();
    auto& owner = engine_.GetScene().CreateObject("Level").AddComponent<RewardOwner>();
    manager.ShowRewarded(RewardCallback(owner, [] { FAIL() << "dropped callbacks never run"; }));
    EXPECT_TRUE(manager.successCallBack.empty());
    EXPECT_NE(manager.rewardedAd.get(), loading);
    TickSeconds(kRewardedLatency + 0.1);
    manager.showRewarded();
    TickSeconds(5.2);
    EXPECT_EQ(engine_.GetLog().Count("Rewarded video has been rewareded"), 1);
}

// The paid event is matched up to its value, which leaves the amount free to vary. Closing uses
// the ad up, and its successor needs the 1 s app-open latency.
TEST_F(AdFormatsTest, AppOpenAdShowsOnReturnAndLogsItsEvents) {
    AdsManager& manager = StartedManager();
    ASSERT_TRUE(manager.IsAdAvailable());

    ComeBackToForeground();
    ASSERT_NE(Network().FullScreen(), nullptr);
    EXPECT_EQ(Network().FullScreen()->format, AdFormat::AppOpen);
    engine_.Tick(0.1);
    EXPECT_TRUE(manager.isShowingAd);
    const Log& log = engine_.GetLog();
    EXPECT_TRUE(log.Contains("Displayed app open ad"));
    EXPECT_TRUE(log.Contains("Recorded ad impression"));
    EXPECT_TRUE(log.Contains("Received paid event. (currency: USD, value: "));

    CloseFullScreenAd();
    EXPECT_TRUE(log.Contains("Closed app open ad"));
    EXPECT_FALSE(manager.isShowingAd);
    EXPECT_FALSE(manager.IsAdAvailable());
    TickSeconds(kAppOpenLatency + 0.1);
    EXPECT_TRUE(manager.IsAdAvailable()) << "a dismissal loads the next one";
}

TEST_F(AdFormatsTest, ReturningWhileAnAppOpenAdIsOnScreenShowsNothingNew) {
    AdsManager& manager = StartedManager();
    ComeBackToForeground();
    engine_.Tick(0.1);
    ASSERT_TRUE(manager.isShowingAd);
    // The serial identifies the card, so an equal number after the second return means the same ad
    // is still up.
    const int serial = Network().FullScreen()->serial;

    ComeBackToForeground();
    engine_.Tick(0.1);
    ASSERT_NE(Network().FullScreen(), nullptr);
    EXPECT_EQ(Network().FullScreen()->serial, serial);
    EXPECT_EQ(engine_.GetLog().Count("Displayed app open ad"), 1);
    EXPECT_FALSE(engine_.GetLog().Contains("Failed to present"));
}

TEST_F(AdFormatsTest, AfterAnAppOpenLoadErrorNothingShowsForTheRestOfTheRun) {
    AdNetworkSettings settings = DefaultAdSettings();
    settings.For(AdFormat::AppOpen).fillRate = 0;
    AddServices(settings);
    AdsManager& manager = MakeManager();
    StartFrame();
    // The request made at about 2 s is answered with no fill at about 3 s, inside this wait. The
    // later returns get 2 s each, twice the latency, so a repeated request would have time to log
    // a second failure.
    TickSeconds(4);
    EXPECT_EQ(engine_.GetLog().Count("Failed to load the ad. (reason: No fill)"), 1);

    for (int i = 0; i < 3; ++i) {
        ComeBackToForeground();
        TickSeconds(2);
    }
    EXPECT_EQ(Network().FullScreen(), nullptr);
    EXPECT_FALSE(manager.IsAdAvailable());
    EXPECT_EQ(engine_.GetLog().Count("Failed to load the ad."), 1) << "a failed load is not retried";
}

// Runs the same steps for four stored values, with a fresh engine and folder for each. When ads
// are removed, both banners, the interstitial and its analytics entry must be absent.
TEST_F(AdFormatsTest, RemoveAdsIsExactlyLowerCaseTrue) {
    struct Case {
        const char* stored;
        bool removed;
    };
    for (const Case& store :
         {Case{"true", true}, Case{"True", false}, Case{"TRUE", false}, Case{"", false}}) {
        SCOPED_TRACE(store.stored);
        TempFolder folder("furrow-remove-ads");
        {
            // The block ends this store's life before the engine opens its own on the same folder.
            PrefsStore seed(folder.Path(), engine_.GetLog());
            seed.SetString(PrefsKeys::RemoveAds, store.stored);
        }
        Engine engine;
        engine.GetLog().Mute();
        engine.GetLog().StartCapture();
        engine.AddSystem<PrefsStore>(folder.Path(), engine.GetLog());
        auto& ads = engine.AddSystem<AdService>(engine, DefaultAdSettings());
        auto& analytics = engine.AddSystem<AnalyticsService>(engine.GetLog(), folder.Path());
        auto& manager = engine.GetScene().CreateObject("AdsManager").AddComponent<AdsManager>();
        SetUnitIds(manager);
        // 41 frames make 4.1 s, the same span as in StartedManager, so the loads are done and the
        // standard banner is up.
        for (int frame = 0; frame < 41; ++frame) {
            engine.Tick(0.1);
        }
        manager.ShowLargeBanner();
        engine.Tick(0.1);
        EXPECT_EQ(ads.Network().VisibleBanners().size(), store.removed ? 0u : 2u);

        manager.HideLargeBanner();
        EXPECT_EQ(manager.largeBannerView != nullptr, !store.removed);
        manager.ShowInterstitial("next_btn");
        engine.Tick(0.1);
        EXPECT_EQ(ads.Network().FullScreen() != nullptr, !store.removed);
        EXPECT_EQ(analytics.Sent().size(), store.removed ? 0u : 1u);
        if (ads.Network().FullScreen() != nullptr) {
            // 1.2 s gets past the 1 s close delay, so the interstitial is off the screen before
            // the rewarded ad is shown.
            for (int frame = 0; frame < 12; ++frame) {
                engine.Tick(0.1);
            }
            ads.Network().CloseFullScreen();
            engine.Tick(0.1);
        }

        // Rewarded and app-open ads do not depend on the switch.
        EXPECT_TRUE(manager.IsRewardedAvailable());
        manager.showRewarded();
        for (int frame = 0; frame < 53; ++frame) {
            engine.Tick(0.1);
        }
        EXPECT_EQ(engine.GetLog().Count("Rewarded video has been rewareded"), 1);
    }
}

// Hiding drops the shown view and requests another, which is loaded after 0.5 s but stays off the
// screen. The banner left visible is the standard one, told apart by its size.
TEST_F(AdFormatsTest, HidingTheLargeBannerLeavesAFreshHiddenOneLoading) {
    AdsManager& manager = StartedManager();
    manager.ShowLargeBanner();
    engine_.Tick(0.1);
    ASSERT_EQ(Network().VisibleBanners().size(), 2u);
    const BannerView* shown = manager.largeBannerView.get();

    manager.HideLargeBanner();
    TickSeconds(1);
    EXPECT_NE(manager.largeBannerView.get(), shown);
    EXPECT_TRUE(manager.largeBannerView->IsLoaded());
    ASSERT_EQ(Network().VisibleBanners().size(), 1u);
    EXPECT_EQ(Network().VisibleBanners()[0].size, AdSize::Banner);
}

// The flag is set before the manager goes live and takes precedence over the ids from SetUnitIds.
// The large banner shares the test id of the standard one. The app-open ad is checked after a
// further 1.1 s, once its load has finished.
TEST_F(AdFormatsTest, TestModeUsesTheTestIdOfEachFormat) {
    AddServices();
    AdsManager& manager = MakeManager([](AdsManager& m) { m.isTestMode = true; });
    StartFrame();
    TickSeconds(2.05);
    ASSERT_NE(manager.bannerView, nullptr);
    EXPECT_EQ(manager.bannerView->AdUnitId(), AdService::TestAdUnitId(AdFormat::Banner));
    EXPECT_EQ(manager.largeBannerView->AdUnitId(), AdService::TestAdUnitId(AdFormat::Banner));
    EXPECT_EQ(manager.interstitial->AdUnitId(), AdService::TestAdUnitId(AdFormat::Interstitial));
    EXPECT_EQ(manager.rewardedAd->AdUnitId(), AdService::TestAdUnitId(AdFormat::Rewarded));
    TickSeconds(kAppOpenLatency + 0.1);
    ASSERT_NE(manager.appOpenAd, nullptr);
    EXPECT_EQ(manager.appOpenAd->AdUnitId(), AdService::TestAdUnitId(AdFormat::AppOpen));
}

}  // namespace
}  // namespace furrow::test
