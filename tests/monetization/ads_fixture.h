#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "monetization/ads_manager.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scenes/scene_loader.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/app.h"
#include "support/recording_app_host.h"
#include "support/shipped_strings.h"
#include "support/temp_folder.h"

namespace furrow::test {

// An engine with the services the ads manager needs, on a data folder of its own: ads that fill
// every request after known latencies, analytics on a fixed clock and session, a browser that only
// records. A start-up scene is built in code with MakeManager.
class AdsFixture : public ::testing::Test {
protected:
    static constexpr double kBannerLatency = 0.5;
    static constexpr double kInterstitialLatency = 1.0;
    static constexpr double kRewardedLatency = 1.5;
    static constexpr double kAppOpenLatency = 1.0;

    AdsFixture() : folder_("furrow-ads") {
        engine_.GetLog().Mute();
        engine_.GetLog().StartCapture();
        LoadShippedStrings(engine_);
        std::filesystem::create_directories(assets_ / "scenes");
        std::ofstream(assets_ / "scenes/build.json")
            << R"({"scenes": ["Startup", "Splash", "HomeScene", "CareerMode"]})";
        std::ofstream(assets_ / "scenes/Startup.json") << R"({"objects": []})";
        std::ofstream(assets_ / "scenes/Splash.json") << R"({"objects": [{"name": "Logo"}]})";
        // Empty play scenes, for the navigation of the game built on this fixture.
        std::ofstream(assets_ / "scenes/HomeScene.json") << R"({"objects": []})";
        std::ofstream(assets_ / "scenes/CareerMode.json") << R"({"objects": []})";
    }

    // Ads settings the test may change before StartServices.
    static AdNetworkSettings DefaultAdSettings() {
        AdNetworkSettings settings;
        settings.seed = 7;
        settings.closeButtonDelay = 1;
        settings.rewardedDuration = 5;
        settings.For(AdFormat::Banner) = {1, kBannerLatency};
        settings.For(AdFormat::Interstitial) = {1, kInterstitialLatency};
        settings.For(AdFormat::Rewarded) = {1, kRewardedLatency};
        settings.For(AdFormat::AppOpen) = {1, kAppOpenLatency};
        return settings;
    }

    // The scene values of a start-up scene's manager: ad-unit ids and positions.
    static void SetUnitIds(AdsManager& manager) {
        manager.bannerId = "unit/banner";
        manager.interId = "unit/interstitial";
        manager.rewardedId = "unit/rewarded";
        manager.appOpenId = "unit/app-open";
        manager.largeBannerId = "unit/large-banner";
        manager.bannerPosition = AdPosition::Bottom;
        manager.largeBannerPosition = AdPosition::Center;
    }

    void AddServices(AdNetworkSettings settings = DefaultAdSettings()) {
        prefs_ = &engine_.AddSystem<PrefsStore>(folder_.Path(), engine_.GetLog());
        ads_ = &engine_.AddSystem<AdService>(engine_, std::move(settings));
        analytics_ = &engine_.AddSystem<AnalyticsService>(
            engine_.GetLog(), folder_.Path(), [] { return std::chrono::system_clock::time_point{}; },
            "session-1");
        app_ = &engine_.AddSystem<App>(engine_.GetLog(), std::make_unique<RecordingAppHost>(browser_), 1);
        loader_ = &engine_.AddSystem<SceneLoader>(engine_, assets_);
    }

    // The ads manager on "AdsManager" with a hidden consent screen "ConsentCanvas"; `configure`
    // sets its scene values before the scene goes live.
    template <class F>
    AdsManager& MakeManager(F configure) {
        auto consent = std::make_unique<SceneObject>("ConsentCanvas");
        consent->SetActive(false);
        consent_ = &engine_.GetScene().Adopt(std::move(consent));
        auto object = std::make_unique<SceneObject>("AdsManager");
        auto& manager = object->AddComponent<AdsManager>();
        manager.consentCanvas = *consent_;
        manager.privacyPolicyLink = "https://furrow.example/privacy";
        SetUnitIds(manager);
        configure(manager);
        engine_.GetScene().Adopt(std::move(object));
        return manager;
    }
    AdsManager& MakeManager() {
        return MakeManager([](AdsManager&) {});
    }

    // Ticks in frames of 0.1 s (and one shorter frame for the rest). Waits in tests keep a margin
    // of a frame over the time they wait for: sums of 0.1 fall just short of round numbers.
    void TickSeconds(double seconds) {
        constexpr double kFrame = 0.1;
        while (seconds > 1e-9) {
            const double step = seconds < kFrame ? seconds : kFrame;
            engine_.Tick(step);
            seconds -= step;
        }
    }

    // The first frame: the manager starts (and, without consent, so do the services). Delays of
    // the services count from the end of this frame.
    void StartFrame() { engine_.Tick(0.1); }

    // Services started, every format loaded, banner shown.
    AdsManager& StartedManager() {
        AddServices();
        AdsManager& manager = MakeManager();
        StartFrame();
        TickSeconds(4);
        return manager;
    }

    AdNetwork& Network() { return ads_->Network(); }
    // The player's close button on the full-screen card, after the close delay.
    void CloseFullScreenAd() {
        ASSERT_NE(Network().FullScreen(), nullptr) << "no ad on screen";
        TickSeconds(1.1);
        ASSERT_TRUE(Network().CloseFullScreen());
        engine_.Tick(0.1);
    }
    void ComeBackToForeground() {
        engine_.SetAppPaused(true);
        engine_.SetAppPaused(false);
        engine_.Tick(0.1);
    }

    TempFolder folder_;
    // A build of two scenes: "Startup" (empty; the tests build it in code) and "Splash".
    std::filesystem::path assets_ = folder_ / "assets";
    RecordingAppHost::Record browser_;
    Engine engine_;
    PrefsStore* prefs_ = nullptr;
    AdService* ads_ = nullptr;
    AnalyticsService* analytics_ = nullptr;
    App* app_ = nullptr;
    SceneLoader* loader_ = nullptr;
    SceneObject* consent_ = nullptr;
};

}  // namespace furrow::test
