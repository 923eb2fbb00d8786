/*
 * Plays the shipped start-up scene with real preferences, ads and analytics services and a
 * recording app host in place of the system. A run owns a whole engine, while the data folder
 * belongs to the test, so a second run on the same folder sees what the first one saved. The test
 * follows the consent panel, the banner and the change to the splash scene, then checks that a
 * later run skips the question.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "monetization/ads_manager.h"
#include "monetization/analytics_startup.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scenes/scene_loader.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/app.h"
#include "platform/ui/ui_raycaster.h"
#include "progress/prefs_keys.h"
#include "setup/game_types.h"
#include "support/recording_app_host.h"
#include "support/shipped_strings.h"
#include "support/temp_folder.h"

namespace furrow::test {
namespace {

std::filesystem::path ShippedAssets() {
    // Without the variable, the path is relative to the working directory.
    const char* source = std::getenv("FURROW_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "assets";
}

// One run of the game from the shipped start-up scene, on a data folder that outlives the run.
struct GameRun {
    explicit GameRun(const std::filesystem::path& dataFolder) {
        engine.GetLog().Mute();
        LoadShippedStrings(engine);
        engine.GetLog().StartCapture();
        RegisterGameTypes(engine.Types());
        prefs = &engine.AddSystem<PrefsStore>(dataFolder, engine.GetLog());
        AdNetworkSettings settings;
        // A fixed seed and the same settings for all formats keep the ad network's behaviour
        // repeatable between runs.
        settings.seed = 1;
        for (auto& format : settings.formats) {
            format = {1, 0.5};
        }
        ads = &engine.AddSystem<AdService>(engine, settings);
        analytics = &engine.AddSystem<AnalyticsService>(engine.GetLog(), dataFolder);
        engine.AddSystem<App>(engine.GetLog(), std::make_unique<RecordingAppHost>(browser), 1);
        loader = &engine.AddSystem<SceneLoader>(engine, ShippedAssets());
        // Scene 0 is the start-up scene. The services are added first because its components may
        // look for them as soon as the first frame brings it in.
        loader->LoadScene(0);
        engine.Tick(0.1);
    }
    // The destructor body runs before the members are destroyed, so the analytics service still
    // exists while its checks finish.
    ~GameRun() { analytics->WaitForChecks(); }

    void TickSeconds(double seconds) {
        // Adding 0.5 rounds to the nearest frame, because a product such as 6.1 * 10 may land just
        // under 61 and would otherwise lose a frame.
        for (int frames = static_cast<int>(seconds * 10 + 0.5); frames > 0; --frames) {
            engine.Tick(0.1);
        }
    }
    bool IsActive(std::string_view path) {
        const SceneObject* object = engine.GetScene().Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }

    // Declared before the engine so that it outlives the app host that records into it.
    RecordingAppHost::Record browser;
    Engine engine;
    PrefsStore* prefs = nullptr;
    AdService* ads = nullptr;
    AnalyticsService* analytics = nullptr;
    SceneLoader* loader = nullptr;
};

TEST(StartupSceneTest, FirstRunAsksForConsentAndAcceptingShowsTheBannerThenTheSplash) {
    // Lives outside both runs, so the stored consent carries over from one to the next.
    TempFolder data("furrow-startup-scene");
    {
        GameRun run(data.Path());
        ASSERT_EQ(run.loader->ActiveSceneName(), "Startup") << run.engine.GetLog().Captured().back().text;
        run.TickSeconds(1);
        EXPECT_TRUE(run.IsActive("ConsentCanvas/consentPanel/OnAcceptConsent"));
        ASSERT_TRUE(UiRaycaster::PressPath(run.engine.GetScene(), "**/OnClickPrivacyPolicyBtn"));
        // Comparing the whole list also shows that the page was opened exactly once.
        EXPECT_EQ(run.browser.opened, std::vector<std::string>{"https://furrow.example/privacy"});
        ASSERT_TRUE(UiRaycaster::PressPath(run.engine.GetScene(), "**/OnAcceptConsent"));
        EXPECT_FALSE(run.IsActive("ConsentCanvas"));

        // The banner is up 3.2 s after consent, while the splash scene needs the further 3 s
        // below.
        run.TickSeconds(3.2);
        ASSERT_EQ(run.ads->Network().VisibleBanners().size(), 1u);
        EXPECT_EQ(run.ads->Network().VisibleBanners()[0].position, AdPosition::Bottom);
        EXPECT_EQ(run.ads->Network().VisibleBanners()[0].adUnitId, AdService::TestAdUnitId(AdFormat::Banner));
        EXPECT_TRUE(run.IsActive("AdOverlay/content/banner0"));

        run.TickSeconds(3);
        EXPECT_EQ(run.loader->ActiveSceneName(), "Splash");
        EXPECT_NE(AdsManager::Instance.Get(), nullptr);
        EXPECT_TRUE(run.IsActive("AdOverlay/content/banner0")) << "the banner stays for the life of the run";
        EXPECT_EQ(run.prefs->GetString(PrefsKeys::Consent), "True");
    }
    GameRun later(data.Path());
    // No button is pressed in this run: the stored answer keeps the panel away, and the splash
    // scene is reached within about 6.4 s.
    later.TickSeconds(0.2);
    EXPECT_FALSE(later.IsActive("ConsentCanvas"));
    later.TickSeconds(6.1);
    EXPECT_EQ(later.loader->ActiveSceneName(), "Splash");
}

}  // namespace
}  // namespace furrow::test
