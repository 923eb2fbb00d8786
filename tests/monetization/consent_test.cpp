/*
 * Checks when the ad and analytics services may start: at once, after an answer on the consent
 * screen, or from an answer stored earlier. It also covers what follows the start, such as the
 * delayed loads and the scene change, and which manager becomes the shared instance. Tests that
 * loop over cases build a separate engine and folder for every case, so that preferences stored by
 * one cannot decide the next. Consent settings are made before the first tick, which is when the
 * manager acts on them.
 */
#include <gtest/gtest.h>

#include "monetization/ads_fixture.h"
#include "progress/prefs_keys.h"

namespace furrow::test {
namespace {

class ConsentTest : public AdsFixture {
protected:
    // What a start of the services leaves after `seconds`: the formats it requested.
    struct Loading {
        bool banner = false;
        bool interstitial = false;
        bool rewarded = false;
        bool analytics = false;
    };
    Loading Snapshot(const AdsManager& manager) const {
        return {manager.bannerView != nullptr, manager.interstitial != nullptr, manager.rewardedAd != nullptr,
                analytics_->IsStarted()};
    }
};

// Ten seconds is well past the 2 s load delay, so a timer started too early would have left a
// request or a pending event behind. FirstTime stays unset, because it is written with the answer
// and not when the screen opens.
TEST_F(ConsentTest, FirstStartWaitsOnTheConsentScreenWithNoRequest) {
    AddServices();
    AdsManager& manager = MakeManager([](AdsManager& m) { m.useConsent = true; });
    TickSeconds(10);

    EXPECT_TRUE(consent_->ActiveSelf());
    EXPECT_FALSE(Network().IsInitialized());
    EXPECT_FALSE(analytics_->IsStarted());
    EXPECT_EQ(manager.bannerView, nullptr);
    EXPECT_EQ(manager.interstitial, nullptr);
    EXPECT_EQ(Network().PendingEvents(), 0u);
    EXPECT_TRUE(Network().VisibleBanners().empty());
    EXPECT_FALSE(prefs_->HasKey(PrefsKeys::FirstTime));
    EXPECT_EQ(loader_->ActiveSceneName(), "");
}

TEST_F(ConsentTest, AnswersAreStoredAndBothStartTheSameLoading) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop body press either button.
        void (AdsManager::*button)();
        const char* consent;
    };
    for (const Case& answer : {Case{"accept", &AdsManager::OnAcceptConsent, "True"},
                               Case{"decline", &AdsManager::OnDeclineConsent, "False"}}) {
        SCOPED_TRACE(answer.name);
        TempFolder folder("furrow-consent");
        Engine engine;
        engine.GetLog().Mute();
        auto& prefs = engine.AddSystem<PrefsStore>(folder.Path(), engine.GetLog());
        auto& ads = engine.AddSystem<AdService>(engine, DefaultAdSettings());
        auto& analytics = engine.AddSystem<AnalyticsService>(engine.GetLog(), folder.Path());
        SceneObject& consent = engine.GetScene().CreateObject("ConsentCanvas");
        consent.SetActive(false);
        auto& manager = engine.GetScene().CreateObject("AdsManager").AddComponent<AdsManager>();
        manager.useConsent = true;
        manager.consentCanvas = consent;
        SetUnitIds(manager);
        engine.Tick(0.1);
        ASSERT_TRUE(consent.ActiveSelf());

        (manager.*answer.button)();
        EXPECT_FALSE(consent.ActiveSelf());
        EXPECT_EQ(prefs.GetString(PrefsKeys::Consent), answer.consent);
        EXPECT_EQ(prefs.GetString(PrefsKeys::FirstTime), "False");
        // No tick lies between the button and these checks: the answer starts both services within
        // the call.
        EXPECT_TRUE(ads.Network().IsInitialized());
        EXPECT_TRUE(analytics.IsStarted());

        // 19 frames reach 1.9 s, just short of the 2 s delay. The 20 that follow reach 3.9 s,
        // enough for the slowest load, the rewarded one at 2 + 1.5 = 3.5 s, and for the banner at
        // 3 s.
        for (int frame = 0; frame < 19; ++frame) {
            engine.Tick(0.1);
        }
        EXPECT_EQ(manager.interstitial, nullptr) << "loads wait 2 s after the answer";
        for (int frame = 0; frame < 20; ++frame) {
            engine.Tick(0.1);
        }
        EXPECT_NE(manager.bannerView, nullptr);
        EXPECT_TRUE(manager.interstitial && manager.interstitial->IsLoaded());
        EXPECT_TRUE(manager.IsRewardedAvailable());
        EXPECT_TRUE(manager.IsAdAvailable());
        ASSERT_EQ(ads.Network().VisibleBanners().size(), 1u)
            << "the standard banner shows 3 s after the answer";
        EXPECT_EQ(ads.Network().VisibleBanners()[0].position, AdPosition::Bottom);
    }
}

TEST_F(ConsentTest, LaterStartsReplayTheStoredAnswerWithoutTheScreen) {
    struct Case {
        const char* stored;
        const char* afterReplay;
    };
    // Anything but "True" replays a decline.
    for (const Case& stored : {Case{"True", "True"}, Case{"False", "False"}, Case{"", "False"}}) {
        SCOPED_TRACE(stored.stored);
        TempFolder folder("furrow-consent");
        {
            PrefsStore seed(folder.Path(), engine_.GetLog());
            seed.SetString(PrefsKeys::FirstTime, "False");
            // The empty case leaves the Consent key out altogether, so the replay has to cope with
            // an answer that was not stored, and it writes False in its place.
            if (*stored.stored != '\0') {
                seed.SetString(PrefsKeys::Consent, stored.stored);
            }
        }
        Engine engine;
        engine.GetLog().Mute();
        auto& prefs = engine.AddSystem<PrefsStore>(folder.Path(), engine.GetLog());
        auto& ads = engine.AddSystem<AdService>(engine, DefaultAdSettings());
        engine.AddSystem<AnalyticsService>(engine.GetLog(), folder.Path());
        SceneObject& consent = engine.GetScene().CreateObject("ConsentCanvas");
        consent.SetActive(false);
        auto& manager = engine.GetScene().CreateObject("AdsManager").AddComponent<AdsManager>();
        manager.useConsent = true;
        manager.consentCanvas = consent;
        engine.Tick(0.1);

        EXPECT_FALSE(consent.ActiveSelf());
        EXPECT_TRUE(ads.Network().IsInitialized());
        EXPECT_EQ(prefs.GetString(PrefsKeys::Consent), stored.afterReplay);
    }
}

// One frame is enough to start both services; the interstitial request still comes 2 s later, as
// it does after an answer.
TEST_F(ConsentTest, WithoutConsentTheServicesStartAtOnce) {
    AddServices();
    AdsManager& manager = MakeManager();
    StartFrame();
    EXPECT_FALSE(consent_->ActiveSelf());
    EXPECT_TRUE(Network().IsInitialized());
    EXPECT_TRUE(analytics_->IsStarted());
    EXPECT_FALSE(prefs_->HasKey(PrefsKeys::FirstTime)) << "no answer is stored when nothing was asked";
    TickSeconds(2.05);
    EXPECT_NE(manager.interstitial, nullptr);
}

// Build index 1 is Splash, the second name in the fixture's build.json. With loadScene off, the
// same time passes and nothing is loaded.
TEST_F(ConsentTest, MovesToBuildIndexOneSixSecondsAfterTheServicesStart) {
    for (bool loadScene : {true, false}) {
        SCOPED_TRACE(loadScene);
        TempFolder folder("furrow-startup");
        Engine engine;
        engine.GetLog().Mute();
        engine.AddSystem<PrefsStore>(folder.Path(), engine.GetLog());
        engine.AddSystem<AdService>(engine, DefaultAdSettings());
        engine.AddSystem<AnalyticsService>(engine.GetLog(), folder.Path());
        auto& loader = engine.AddSystem<SceneLoader>(engine, assets_);
        auto& manager = engine.GetScene().CreateObject("AdsManager").AddComponent<AdsManager>();
        manager.loadScene = loadScene;
        // An ordinary object that the scene load removes, which shows that the old scene was
        // really replaced.
        engine.GetScene().CreateObject("StartupOnly");
        engine.Tick(0.1);  // the services start
        // 59 frames make 5.9 s since the services started; the 0.11 s frame then takes it to 6.01
        // s, so rounding in the sums cannot leave it short of 6.
        for (int frame = 0; frame < 59; ++frame) {
            engine.Tick(0.1);
        }
        EXPECT_EQ(loader.ActiveSceneName(), "");
        engine.Tick(0.11);
        EXPECT_EQ(loader.ActiveSceneName(), loadScene ? "Splash" : "");
        EXPECT_EQ(engine.GetScene().Find("StartupOnly") == nullptr, loadScene);
        EXPECT_EQ(AdsManager::Instance.Get(), &manager) << "the manager survives the load";
    }
}

TEST_F(ConsentTest, ChildDirectedRequestsAreRatedG) {
    AddServices();
    MakeManager([](AdsManager& m) { m.isChildDirected = true; });
    engine_.Tick(0.1);
    EXPECT_EQ(Network().GetRequestConfiguration().maxAdContentRating, MaxAdContentRating::G);
}

TEST_F(ConsentTest, PrivacyButtonOpensTheLinkInTheBrowser) {
    AddServices();
    AdsManager& manager = MakeManager([](AdsManager& m) { m.useConsent = true; });
    engine_.Tick(0.1);
    manager.OnClickPrivacyPolicyBtn();
    ASSERT_EQ(browser_.opened.size(), 1u);
    EXPECT_EQ(browser_.opened[0], "https://furrow.example/privacy");

    // A file address is refused, so the count stays at the one page opened before.
    manager.privacyPolicyLink = "file:///etc/passwd";
    manager.OnClickPrivacyPolicyBtn();
    EXPECT_EQ(browser_.opened.size(), 1u) << "only web addresses reach the browser";
    EXPECT_TRUE(consent_->ActiveSelf()) << "the screen waits for an answer";
}

TEST_F(ConsentTest, TheFirstManagerIsTheInstanceAndSurvivesSceneLoads) {
    AddServices();
    AdsManager& first = MakeManager();
    // No tick is needed: a manager claims the instance as it joins the scene, so the order of
    // these two lines decides which one wins.
    auto& second = engine_.GetScene().CreateObject("SecondAdsManager").AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance.Get(), &first);
    EXPECT_TRUE(first.Object().KeptAcrossLoads());
    EXPECT_FALSE(second.Object().KeptAcrossLoads());
    // Destroys the second manager, so the reference to it must not be used from here on.
    engine_.GetScene().DestroyAllExceptKept();
    EXPECT_EQ(AdsManager::Instance.Get(), &first);
}

}  // namespace
}  // namespace furrow::test
