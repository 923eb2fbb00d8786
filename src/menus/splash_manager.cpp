/*
 * Runs the splash as a chain: OnStart arms a delayed call to LoadSplash, which calls LoadScene,
 * which picks a scene through SceneOrFallback and hands the load to leaving_. From then on OnFrame
 * watches leaving_ for a switch that ended without replacing the splash. Both kinds of failure, no
 * scene to load and a load that ended early, meet in ShowFailure.
 */
#include "menus/splash_manager.h"

#include "game/game_texts.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scenes/scene_loader.h"
#include "platform/services/app.h"
#include "platform/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace furrow {

void SplashManager::Describe(TypeBuilder<SplashManager>& type) {
    type.Field("sceneToLoad", &SplashManager::sceneToLoad);
    type.Field("timetoLoad", &SplashManager::timetoLoad);
    type.Field("percent", &SplashManager::percent).Required();
    type.Field("loadingBar", &SplashManager::loadingBar).Required();

    type.Operation("LoadSplash", &SplashManager::LoadSplash);
    type.Operation("LoadScene", &SplashManager::LoadScene);
}

void SplashManager::OnStart() {
    GetEngine().System<App>().SetSleepTimeout(SleepTimeout::NeverSleep);
    DelayedCall("LoadSplash", timetoLoad);
}

void SplashManager::OnFrame() {
    // A switch that ended while the splash is still here has a load that failed: a successful one
    // replaces the splash in the frame its load is done.
    if (!loadStarted_ || failureShown_ || leaving_.IsRunning(*this)) {
        return;
    }
    ShowFailure("the next scene did not load");
}

void SplashManager::LoadSplash() {
    LoadScene();
}

void SplashManager::LoadScene() {
    GetTime().timeScale = 1;
    const std::string scene = SceneOrFallback();
    if (scene.empty()) {
        ShowFailure("sceneToLoad \"" + sceneToLoad +
                    "\" is not a scene of the build, and no scene follows the splash");
        return;
    }
    if (leaving_.Start(*this, "LoadScene",
                       SceneSwitch::Direct(*this, scene, {loadingBar, percent, PercentFormat::Splash}))) {
        // Set only once the switch has accepted the routine; without this flag OnFrame would take
        // the idle leaving_ of the waiting time for a failed load.
        loadStarted_ = true;
    }
}

std::string SplashManager::SceneOrFallback() const {
    const SceneLoader& loader = GetEngine().System<SceneLoader>();
    const BuildList& build = loader.Build();
    if (build.IndexOf(sceneToLoad) >= 0) {
        return sceneToLoad;
    }
    const int splashIndex = loader.ActiveSceneBuildIndex();
    // With the splash at build index 0 this asks for the scene at index 1. A negative index has no
    // successor, so the caller gets an empty name.
    const std::string* next = splashIndex < 0 ? nullptr : build.NameAt(splashIndex + 1);
    if (next == nullptr) {
        return {};
    }
    GetLog().Error("[menus] " + Path() + ": sceneToLoad \"" + sceneToLoad +
                   "\" is not a scene of the build; loading \"" + *next +
                   "\", the scene after the splash, instead");
    return *next;
}

void SplashManager::ShowFailure(const std::string& why) {
    // Keeps OnFrame from logging the same failure again on each later frame.
    failureShown_ = true;
    GetLog().Error("[menus] " + Path() + ": " + why + "; the splash stays");
    percent->text = GetEngine().Strings().Text(GameTexts::loadingFailed);
}

}  // namespace furrow
