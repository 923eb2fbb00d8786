/*
 * Checks the life of ads from the game's side: loads that fill or fail after a latency,
 * full-screen ads that open, pay, reward and close, and banners that show and hide. Time moves
 * only when a test ticks an engine or advances the network by hand, so each wait is an exact
 * number of frames. Load results are handed to the game's handlers in the engine's frame, not at
 * the moment the network finishes, so the tests subscribe first, then load, tick, and only then
 * look at what the handlers collected.
 */
#include "platform/services/ad_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace furrow::test {
namespace {

// One ad service on an engine, ticked in frames of 0.1 s of real time.
class AdServiceTest : public ::testing::Test {
protected:
    // The log prints nothing but is captured, so a test can search it for a message.
    AdServiceTest() {
        engine_.GetLog().Mute();
        engine_.GetLog().StartCapture();
    }

    // Static because it is the default argument of Service, where no member of the fixture object
    // can be used. Each format fills and takes 1 s to load, so 1.1 s of ticking is enough for a
    // load to end.
    static AdNetworkSettings Settings() {
        AdNetworkSettings settings;
        settings.seed = 11;
        settings.closeButtonDelay = 2;
        settings.rewardedDuration = 5;
        for (auto& format : settings.formats) {
            format = {1, 1};
        }
        return settings;
    }

    // Adds the service to the fixture's engine. Tests that run through several cases build an
    // engine for each case instead, so that no ad or elapsed time carries over from one to the
    // next.
    AdService& Service(AdNetworkSettings settings = Settings()) {
        service_ = &engine_.AddSystem<AdService>(engine_, std::move(settings));
        return *service_;
    }

    void TickSeconds(double seconds) {
        for (int frames = static_cast<int>(seconds * 10 + 0.5); frames > 0; --frames) {
            engine_.Tick(0.1);
        }
    }

    Engine engine_;
    AdService* service_ = nullptr;
};

TEST_F(AdServiceTest, LoadsEndAfterTheirLatencyAndReachTheGameInTheFrameLoop) {
    AdNetworkSettings settings = Settings();
    settings.For(AdFormat::Interstitial).latency = 1.5;
    AdService& ads = Service(settings);
    auto ad = ads.CreateInterstitial("unit/interstitial");
    std::vector<std::string> events;
    ad->OnAdLoaded.Subscribe([&] { events.push_back("loaded"); });
    ad->Load(AdRequest{});

    // 14 frames make 1.4 s, just short of the 1.5 s latency. The 0.2 s given straight to the
    // network then take the load past its end without running a frame.
    for (int frame = 0; frame < 14; ++frame) {
        engine_.Tick(0.1);
    }
    EXPECT_FALSE(ad->IsLoaded());
    ads.Network().Advance(0.2);
    EXPECT_TRUE(events.empty()) << "results wait for the frame's drain, on the main thread";
    // A frame of no length adds no time, so the only thing that can deliver the waiting result is
    // the frame's drain.
    engine_.Tick(0);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
}

TEST_F(AdServiceTest, FillRatesDecideWhetherLoadsFill) {
    struct Case {
        double fillRate;
        int expectedFilled;
    };
    // Rates 0 and 1 leave nothing to chance, so the exact counts of 0 and 40 hold for whatever
    // seed the settings carry.
    for (const Case& rate : {Case{0, 0}, Case{1, 40}}) {
        SCOPED_TRACE(rate.fillRate);
        Engine engine;
        AdNetworkSettings settings = Settings();
        settings.For(AdFormat::Rewarded).fillRate = rate.fillRate;
        AdService& ads = engine.AddSystem<AdService>(engine, settings);
        int filled = 0;
        int failed = 0;
        // Holds the ads until their loads have ended; without it the pointer local to the loop
        // would be the test's only hold on each ad.
        std::vector<std::shared_ptr<RewardedAd>> ads40;
        for (int i = 0; i < 40; ++i) {
            auto ad = ads.CreateRewarded("unit/rewarded");
            ad->OnAdLoaded.Subscribe([&] { ++filled; });
            ad->OnAdFailedToLoad.Subscribe([&](const AdError& error) {
                ++failed;
                EXPECT_EQ(error.message, "No fill");
            });
            ad->Load(AdRequest{});
            ads40.push_back(ad);
        }
        for (int frame = 0; frame < 12; ++frame) {
            engine.Tick(0.1);
        }
        EXPECT_EQ(filled, rate.expectedFilled);
        // Also catches loads that ended with neither event, which the count of filled ones alone
        // would not show at rate 0.
        EXPECT_EQ(filled + failed, 40);
    }

    // A rate in between fills some and fails some, the same way for the same seed.
    auto run = [](std::uint32_t seed) {
        Engine engine;
        AdNetworkSettings settings = Settings();
        settings.seed = seed;
        settings.For(AdFormat::Banner).fillRate = 0.5;
        AdService& ads = engine.AddSystem<AdService>(engine, settings);
        std::vector<std::shared_ptr<BannerView>> banners;
        for (int i = 0; i < 40; ++i) {
            banners.push_back(ads.CreateBanner("unit/banner", AdSize::Banner, AdPosition::Top));
            banners.back()->Load(AdRequest{});
        }
        for (int frame = 0; frame < 12; ++frame) {
            engine.Tick(0.1);
        }
        // One character per banner in the order of creation, so comparing two runs compares which
        // loads filled and not just how many.
        std::string pattern;
        for (const auto& banner : banners) {
            pattern += banner->IsLoaded() ? '1' : '0';
        }
        return pattern;
    };
    const std::string pattern = run(3);
    EXPECT_EQ(pattern, run(3));
    // Both outcomes must occur among the 40 loads. The seed is fixed and the runs were just found
    // equal, so this does not change from one test run to the next.
    EXPECT_NE(pattern.find('1'), std::string::npos);
    EXPECT_NE(pattern.find('0'), std::string::npos);
}

TEST_F(AdServiceTest, AdsSwitchedOffNeverFillOrShow) {
    AdNetworkSettings settings = Settings();
    // The fill rates stay at 1, so it is the switch alone that stops the loads.
    settings.enabled = false;
    AdService& ads = Service(settings);
    auto banner = ads.CreateBanner("unit/banner", AdSize::Banner, AdPosition::Bottom);
    auto interstitial = ads.CreateInterstitial("unit/interstitial");
    // Stays empty if the failure event never comes, and an empty optional is not equal to the
    // expected text, so a missing event fails the test too.
    std::optional<std::string> error;
    interstitial->OnAdFailedToLoad.Subscribe([&](const AdError& e) { error = e.message; });
    banner->Load(AdRequest{});
    interstitial->Load(AdRequest{});
    TickSeconds(1.5);
    EXPECT_FALSE(banner->IsLoaded());
    EXPECT_FALSE(interstitial->IsLoaded());
    EXPECT_EQ(error, "No fill: ads are switched off in this build");
    EXPECT_TRUE(ads.Network().VisibleBanners().empty());
}

TEST_F(AdServiceTest, FullScreenAdClosesOnlyAfterItsDelayAndShowsOncePerLoad) {
    AdService& ads = Service();
    auto ad = ads.CreateInterstitial("unit/interstitial");
    std::vector<std::string> events;
    ad->OnAdFullScreenContentOpened.Subscribe([&] { events.push_back("opened"); });
    ad->OnAdImpressionRecorded.Subscribe([&] { events.push_back("impression"); });
    ad->OnAdPaid.Subscribe([&](const AdValue& value) {
        events.push_back("paid " + value.currencyCode);
        EXPECT_GT(value.valueMicros, 0);
    });
    ad->OnAdFullScreenContentClosed.Subscribe([&] { events.push_back("closed"); });
    ad->OnAdFullScreenContentFailed.Subscribe(
        [&](const AdError& e) { events.push_back("failed: " + e.message); });
    ad->Load(AdRequest{});
    TickSeconds(1.1);
    ASSERT_TRUE(ad->IsLoaded());

    ad->Show("next_btn");
    // One load is good for one show: the second call reports a failure and leaves the ad that is
    // already open alone.
    ad->Show("next_btn");
    TickSeconds(1);
    // 1 s of the 2 s delay has passed, so the close is refused and the ad stays up; after another
    // 1.1 s the same call succeeds.
    EXPECT_FALSE(ads.Network().CloseFullScreen()) << "no close button before the delay";
    TickSeconds(1.1);
    EXPECT_TRUE(ads.Network().CloseFullScreen());
    engine_.Tick(0.1);
    // The order matters as well: the events of the first show come before the failure of the
    // second, and the close comes last, after one more frame.
    EXPECT_EQ(events,
              (std::vector<std::string>{"opened", "impression", "paid USD",
                                        "failed: The ad is not loaded or was already shown", "closed"}));
    EXPECT_EQ(ads.Network().FullScreen(), nullptr);
}

TEST_F(AdServiceTest, RewardedAdEarnsOnlyWhenWatchedToTheEnd) {
    struct Case {
        double watched;
        int rewards;
    };
    // The reward is due after 5 s and closing is allowed after 2 s, so both cases can close the ad
    // but only the one watched for 5.2 s earns.
    for (const Case& watch : {Case{3, 0}, Case{5.2, 1}}) {
        SCOPED_TRACE(watch.watched);
        Engine engine;
        AdService& ads = engine.AddSystem<AdService>(engine, Settings());
        auto ad = ads.CreateRewarded("unit/rewarded");
        int rewards = 0;
        int closed = 0;
        ad->OnUserEarnedReward.Subscribe([&](const Reward&) { ++rewards; });
        ad->OnAdFullScreenContentClosed.Subscribe([&] {
            // Checked inside the handler so that a second close event is caught when it happens.
            EXPECT_EQ(closed, 0);
            ++closed;
        });
        ad->Load(AdRequest{});
        for (int frame = 0; frame < 11; ++frame) {
            engine.Tick(0.1);
        }
        ad->Show();
        engine.Tick(0.1);
        EXPECT_NEAR(ads.Network().RewardSecondsLeft(), 4.9, 1e-9);
        // Starts at 1 because one frame has already run since Show: 3 s come to 30 frames in all,
        // and 5.2 s to 52.
        for (int frame = 1; frame < static_cast<int>(watch.watched * 10 + 0.5); ++frame) {
            engine.Tick(0.1);
        }
        ASSERT_TRUE(ads.Network().CloseFullScreen());
        engine.Tick(0.1);
        EXPECT_EQ(rewards, watch.rewards);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(AdServiceTest, AHandlerThatThrowsIsLoggedAndTheOthersRun) {
    AdService& ads = Service();
    auto first = ads.CreateInterstitial("unit/a");
    auto second = ads.CreateInterstitial("unit/b");
    // The two loads end at the same time, so the exception is thrown while the second ad's result
    // is still to be delivered. It has to be caught for each handler, or the second ad would never
    // report.
    first->OnAdLoaded.Subscribe([] { throw std::runtime_error("scene fault"); });
    bool secondLoaded = false;
    second->OnAdLoaded.Subscribe([&] { secondLoaded = true; });
    first->Load(AdRequest{});
    second->Load(AdRequest{});
    TickSeconds(1.1);
    EXPECT_TRUE(secondLoaded);
    EXPECT_TRUE(engine_.GetLog().Contains("[ads] event handler failed: scene fault"));
}

TEST_F(AdServiceTest, BannersShowWhenLoadedUnlessHiddenAndGoWithTheirLastHolder) {
    AdService& ads = Service();
    auto top = ads.CreateBanner("unit/banner", AdSize::Banner, AdPosition::Top);
    auto large = ads.CreateBanner("unit/large", AdSize::MediumRectangle, AdPosition::Center);
    top->Load(AdRequest{});
    large->Load(AdRequest{});
    // Hiding before the load ends is remembered: the banner still loads but does not appear when
    // it is ready.
    large->Hide();
    EXPECT_TRUE(ads.Network().VisibleBanners().empty()) << "nothing shows before it is loaded";
    TickSeconds(1.1);
    ASSERT_EQ(ads.Network().VisibleBanners().size(), 1u);
    EXPECT_EQ(ads.Network().VisibleBanners()[0].position, AdPosition::Top);
    // The banner is already loaded, so it becomes visible at once, without another load or a
    // frame.
    large->Show();
    EXPECT_EQ(ads.Network().VisibleBanners().size(), 2u);
    // Letting go of the last pointer takes the banner off the screen, again without a frame, so
    // whoever wants a banner to stay has to keep its pointer.
    large.reset();
    EXPECT_EQ(ads.Network().VisibleBanners().size(), 1u);
}

TEST_F(AdServiceTest, AppStateFollowsThePauseOfTheApplication) {
    AdService& ads = Service();
    std::vector<AppState> states;
    ads.OnAppStateChanged.Subscribe([&](AppState state) { states.push_back(state); });
    engine_.SetAppPaused(true);
    engine_.SetAppPaused(false);
    // Both changes wait for the next frame and then arrive in order; they are not merged, although
    // the application ends up in the state it started in.
    EXPECT_TRUE(states.empty());
    engine_.Tick(0.1);
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

TEST_F(AdServiceTest, AppOpenLoadGivesEitherTheAdOrTheError) {
    struct Case {
        double fillRate;
        std::string unitId;
        const char* error;
    };
    // The last case keeps a fill rate of 1, so its error can come only from the empty unit id.
    for (const Case& load : {Case{1, "unit/app-open", nullptr}, Case{0, "unit/app-open", "No fill"},
                             Case{1, "", "Invalid request: empty ad-unit id"}}) {
        SCOPED_TRACE(load.unitId + " " + std::to_string(load.fillRate));
        Engine engine;
        AdNetworkSettings settings = Settings();
        settings.For(AdFormat::AppOpen).fillRate = load.fillRate;
        AdService& ads = engine.AddSystem<AdService>(engine, settings);
        int results = 0;
        ads.LoadAppOpenAd(load.unitId, ScreenOrientation::LandscapeLeft, AdRequest{},
                          [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                              ++results;
                              // Two truth values that must differ: with an ad the pair is false
                              // and true, with an error true and false. Getting both or neither
                              // makes them equal and fails.
                              EXPECT_NE(ad == nullptr, error == std::nullopt);
                              if (load.error != nullptr) {
                                  // A failed ASSERT leaves only this callback, which is enough to
                                  // keep the next line from reading an empty optional.
                                  ASSERT_TRUE(error);
                                  EXPECT_EQ(error->message, load.error);
                              } else {
                                  ASSERT_TRUE(ad);
                                  EXPECT_TRUE(ad->IsLoaded());
                                  EXPECT_EQ(ad->Orientation(), ScreenOrientation::LandscapeLeft);
                              }
                          });
        for (int frame = 0; frame < 12; ++frame) {
            engine.Tick(0.1);
        }
        // Needed because the checks above sit in the callback and would pass unnoticed if it were
        // never called.
        EXPECT_EQ(results, 1);
    }
}

}  // namespace
}  // namespace furrow::test
