// The splash screen: screen kept awake, nothing before its timer, then the direct load with the
// splash text; a target outside the build and a load that fails.
#include "menus/splash_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "setup/game_types.h"
#include "loading_fixture.h"
#include "menus/async_loading.h"
#include "monetization/ads_fixture.h"
#include "platform/services/app.h"
#include "platform/time.h"
#include "support/recording_app_host.h"

namespace furrow::test {
namespace {

// Adds the app service to the loading fixture, since the splash changes the sleep timeout through
// it. The tests build a splash with MakeSplash and let frames start it, or call its load methods
// directly.
class SplashManagerTest : public LoadingFixture {
protected:
    SplashManagerTest() {
        app_ = &engine_.AddSystem<App>(engine_.GetLog(), std::make_unique<RecordingAppHost>(browser_), 1);
        // A marker text: as long as it stands, the splash has not touched the label.
        text_->text = "start";
    }

    // Fills in the fields while the object is still outside the scene and adopts it last, so the
    // splash does not start with an empty target or bar. Moving the owning pointer does not move
    // the object, so the returned reference stays good.
    SplashManager& MakeSplash(std::string scene, float seconds = 2) {
        auto object = std::make_unique<SceneObject>("Splash");
        auto& splash = object->AddComponent<SplashManager>();
        splash.sceneToLoad = std::move(scene);
        splash.timetoLoad = seconds;
        splash.loadingBar = *bar_;
        splash.percent = *text_;
        engine_.GetScene().Adopt(std::move(object));
        return splash;
    }
    // The file stays valid JSON, but its object name is a number, so it fails when the scene is
    // read. The temporary stream closes at the end of the statement, which puts the text on disk
    // before a load can start.
    void BreakThere() { std::ofstream(folder_ / "scenes/There.json") << R"({"objects": [{"name": 5}]})"; }

    RecordingAppHost::Record browser_;
    App* app_ = nullptr;
};

TEST_F(SplashManagerTest, NothingMovesForTimetoLoadThenTheBarFollowsTheLoadInTheSplashFormat) {
    MakeSplash("There");
    Tick();
    EXPECT_EQ(app_->GetSleepTimeout(), SleepTimeout::NeverSleep) << "from the first frame";
    // The delay is measured from the end of the first frame, in which the splash starts.
    const double firstFrame = engine_.GetTime().time;
    // The ten second limit ends the loop if the delayed call does not come, and the exact time
    // check below reports it.
    while (text_->text == "start" && engine_.GetTime().time < firstFrame + 10) {
        EXPECT_EQ(bar_->Value(), 0);
        EXPECT_EQ(ActiveScene(), "Here");
        Tick();
    }
    EXPECT_DOUBLE_EQ(engine_.GetTime().time - firstFrame, 2.0);
    EXPECT_EQ(text_->text, " 0%") << "the switch's first step, in the frame of the delayed call";

    loader_->RunBackground(0.5f);
    Tick();
    EXPECT_EQ(bar_->Value(), 56);
    EXPECT_EQ(text_->text, " 56%");
    EXPECT_EQ(ActiveScene(), "Here");

    loader_->RunBackground();
    Tick();
    EXPECT_EQ(bar_->Value(), 100) << "0.9 x 112 clamped by the bar";
    EXPECT_EQ(text_->text, " 100%");
    EXPECT_EQ(ActiveScene(), "There");
    EXPECT_FALSE(engine_.GetLog().Contains("[menus]"));
}

TEST_F(SplashManagerTest, LoadingRestoresNormalSpeedAndASecondCallChangesNothing) {
    // A delay of 100 seconds keeps the timer out of this test, so the loads come from the two
    // direct calls.
    SplashManager& splash = MakeSplash("There", 100);
    Tick();
    // Stands for a game left paused: at scale 0 a load screen that waits on game time would not
    // move on.
    engine_.GetTime().timeScale = 0;
    splash.LoadScene();
    EXPECT_EQ(engine_.GetTime().timeScale, 1);
    splash.LoadSplash();
    loader_->RunBackground();
    Tick();
    EXPECT_EQ(ActiveScene(), "There");
    // One more frame gives a wrongly queued second load the chance to come in before the log lines
    // are counted.
    Tick();
    EXPECT_EQ(engine_.GetLog().Count("[scene] There is live"), 1) << "no second load queued behind the first";
}

TEST_F(SplashManagerTest, ASceneOutsideTheBuildIsLoggedAndTheSceneAfterTheSplashComesIn) {
    // The name is misspelt on purpose, so the splash must fall back to the scene after its own in
    // the build, "There".
    MakeSplash("HomeScen", 0);
    Tick(2);
    EXPECT_TRUE(
        engine_.GetLog().Contains("[menus] Splash:SplashManager: sceneToLoad \"HomeScen\" is not a scene of "
                                  "the build; loading \"There\""));
    loader_->RunBackground();
    Tick();
    EXPECT_EQ(ActiveScene(), "There");
}

TEST_F(SplashManagerTest, ALoadThatCannotSucceedIsLoggedAndShownInsteadOfAFrozenBar) {
    struct Case {
        const char* name;
        bool brokenTarget;
        bool outsideTheBuild;
        const char* logged;
    };
    // In the first case the target is in the build but cannot be read; in the second the name is
    // unknown and there is no next scene to use instead.
    const Case cases[] = {
        {"broken scene file", true, false, "the next scene did not load; the splash stays"},
        {"no scene to fall back to", false, true,
         "is not a scene of the build, and no scene follows the splash"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The count of one message further down is per case, so lines from the case before must
        // go.
        engine_.GetLog().ClearCaptured();
        if (test.outsideTheBuild) {
            // "Elsewhere" is built from text and has no place in the build's list, so from here no
            // scene follows the splash.
            loader_->LoadSceneFromText("Elsewhere", R"({"objects": []})", false);
            Tick();
        }
        if (test.brokenTarget) {
            BreakThere();
        }
        MakeSplash(test.outsideTheBuild ? "Nowhere" : "There", 0);
        Tick(2);
        loader_->RunBackground();
        // The extra frames would let a repeated report show up as a count above one.
        Tick(3);
        EXPECT_EQ(text_->text, "Loading failed");
        EXPECT_EQ(engine_.GetLog().Count("[menus] Splash:SplashManager: "), 1);
        EXPECT_TRUE(engine_.GetLog().Contains(test.logged));
        EXPECT_NE(ActiveScene(), "There");
    }
}

// The shipped splash scene in a build whose home scene is empty.
class ShippedSplashTest : public AdsFixture {
protected:
    // Puts the shipped file among the fixture's assets before the services and game types are set
    // up. The types must be registered before the scene is loaded, or its components could not be
    // created by name.
    ShippedSplashTest() {
        const char* source = std::getenv("FURROW_SOURCE_DIR");
        const std::filesystem::path shipped =
            std::filesystem::path(source != nullptr ? source : ".") / "assets";
        // Without overwrite_existing the copy throws when the fixture has already written a splash
        // scene of its own.
        std::filesystem::copy_file(shipped / "scenes/Splash.json", assets_ / "scenes/Splash.json",
                                   std::filesystem::copy_options::overwrite_existing);
        AddServices();
        RegisterGameTypes(engine_.Types());
    }
    std::string Text(std::string_view path) {
        return engine_.GetScene().Find(path)->GetComponent<TextLabel>()->text;
    }
    float Bar() {
        return engine_.GetScene().Find("SplashCanvas/loadingBar")->GetComponent<Slider>()->Value();
    }
};

TEST_F(ShippedSplashTest, WaitsTwoSecondsThenLoadsTheHomeSceneAndLeavesTheGlobalLoaderBehind) {
    loader_->LoadScene("Splash");
    engine_.Tick(0.1);
    ASSERT_EQ(loader_->ActiveSceneName(), "Splash");
    // Switched on after the splash is active, so the splash loads unaided and the home scene then
    // advances just by RunBackground.
    loader_->SetManualBackground(true);
    // Stops 1.9 seconds after the first frame, just short of the two second delay; the 0.2 seconds
    // further down cross it.
    TickSeconds(1.9);
    EXPECT_EQ(app_->GetSleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_EQ(Text("SplashCanvas/percent"), " 0%");
    EXPECT_EQ(Bar(), 0);
    ASSERT_NE(AsyncLoading::instance, nullptr);
    EXPECT_FALSE(AsyncLoading::instance->LoadingPopup->ActiveSelf());

    TickSeconds(0.2);
    loader_->RunBackground(0.5f);
    engine_.Tick(0.1);
    EXPECT_EQ(Text("SplashCanvas/percent"), " 56%");
    EXPECT_EQ(Bar(), 56);
    loader_->RunBackground();
    engine_.Tick(0.1);
    EXPECT_EQ(loader_->ActiveSceneName(), "HomeScene");

    // One more frame in the home scene, then the address check shows that the loader the scene
    // finds by name is the one carried over, not a second copy.
    engine_.Tick(0.1);
    ASSERT_NE(AsyncLoading::instance, nullptr) << "kept across the load";
    EXPECT_EQ(&AsyncLoading::instance->Object(), engine_.GetScene().Find("AsyncLoading"));
    EXPECT_FALSE(AsyncLoading::instance->LoadingPopup->ActiveSelf());
    EXPECT_FALSE(engine_.GetLog().Contains("[engine]"));
    EXPECT_FALSE(engine_.GetLog().Contains("[menus]"));
}

}  // namespace
}  // namespace furrow::test
