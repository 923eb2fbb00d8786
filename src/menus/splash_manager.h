#pragma once

#include <string>

#include "menus/scene_switch.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class Slider;
class TextLabel;

// The splash screen at the start of the game: keeps the screen awake, waits `timetoLoad` seconds
// and then loads `sceneToLoad` (the home scene) behind its bar, which reads " 56%".
//
// A `sceneToLoad` that is not a scene of the build is logged with this component's path and the
// scene after the splash in the build order is loaded instead, so that the player still reaches
// the menu. A load that fails all the same (a scene file with errors) is logged too, and the text
// reads "Loading failed" rather than leaving a bar that never moves.
class SplashManager : public Component {
public:
    std::string sceneToLoad;
    // Seconds of scaled time from the splash's first frame to the start of the load.
    float timetoLoad = 0;
    Ref<TextLabel> percent;
    // 0 to 100; holds progress × 112, so it is full while the next scene comes in.
    Ref<Slider> loadingBar;

    static void Describe(TypeBuilder<SplashManager>& type);

protected:
    void OnStart() override;
    void OnFrame() override;

public:
    void LoadSplash();
    void LoadScene();

private:
    // The scene to load in place of `sceneToLoad`; empty when there is none.
    std::string SceneOrFallback() const;
    void ShowFailure(const std::string& why);

    SceneSwitch leaving_;
    bool loadStarted_ = false;
    bool failureShown_ = false;
};

}  // namespace furrow
