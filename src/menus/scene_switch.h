#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace furrow {

// How a loading screen writes its percentage.
enum class PercentFormat {
    // The truncated percentage and " %": "45 %".
    Whole,
    // The percentage in the general numeric format (GeneralNumber) and " %": "45.5 %".
    General,
    // The splash screen's: a space, the bar's value in the general numeric format and "%": " 56%".
    Splash,
};

// The loading transition that replaces the current scene by another one loaded in the background,
// while a bar (range 0 to 100 expected) and a percentage text follow the load. Each caller runs it
// on itself as its own routine, with its own bar and text:
//
//     Routine GameManagerScript::WaitHome() {
//         return SceneSwitch::Gated(*this, "HomeScene", {loadingBar, loadingPercentageText});
//     }
//     leaving.Start(*this, "WaitHome", WaitHome());
//
// The gated form holds the new scene back behind the large banner for kGateSeconds of scaled time
// (a caller that may be paused sets the time scale back to 1 first), then shows the whole
// percentage, never above 90, and lets the scene in once the load reaches 0.9. The direct form
// lets the scene in as soon as it is ready and shows progress × 112 on the bar, so the bar is full
// while the scene comes in. A load that fails (a scene with errors, a name not in the build) ends
// the switch with the banner hidden and the current scene kept, so the player can try again; the
// loader has logged why.
//
// A SceneSwitch value kept by the caller guards against a second tap: while its switch runs, Start
// refuses another one, since two loads at once can only go wrong.
class SceneSwitch {
public:
    static constexpr double kGateSeconds = 3.0;
    static constexpr float kDirectBarFactor = 112.0f;

    struct Display {
        Ref<Slider> bar;
        Ref<TextLabel> text;
        PercentFormat format = PercentFormat::Whole;
    };

    // The routines of the two forms. Nothing happens before the routine is started: its first step,
    // inside StartRoutine, starts the load.
    static Routine Gated(Component& owner, std::string scene, Display display);
    static Routine Direct(Component& owner, std::string scene, Display display);

    // Starts `routine` on `owner` as `name`, unless the switch started here last is still running.
    // Returns whether it started.
    bool Start(Component& owner, std::string name, Routine routine);
    bool IsRunning(const Component& owner) const;

private:
    static Routine RunGated(Ref<Component> owner, std::string scene, Display display);
    static Routine RunDirect(Ref<Component> owner, std::string scene, Display display);
    static std::string PercentText(float progress, const Display& display);

    RoutineHandle running_;
};

}  // namespace furrow
