/*
 * Loads a scene while showing its progress, either behind a gate (Gated) or straight through
 * (Direct). The caller passes the routine from one of them to Start, which keeps the handle in
 * `running_` so that a second load is refused. The load, the owner and the display live in the
 * coroutine, not in SceneSwitch.
 */
#include "menus/scene_switch.h"

#include <utility>

#include "menus/general_number.h"
#include "monetization/ad_requests.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scenes/scene_loader.h"

namespace furrow {

namespace {

// Below this the gate is held back again every frame; from kReleaseProgress on it opens. The
// loader holds a gated load at 0.9, so the band between them waits for the last preparation step.
constexpr float kHoldProgress = 0.8f;
constexpr float kReleaseProgress = 0.9f;

}  // namespace

Routine SceneSwitch::Gated(Component& owner, std::string scene, Display display) {
    return RunGated(Ref<Component>(owner), std::move(scene), std::move(display));
}

Routine SceneSwitch::Direct(Component& owner, std::string scene, Display display) {
    return RunDirect(Ref<Component>(owner), std::move(scene), std::move(display));
}

bool SceneSwitch::Start(Component& owner, std::string name, Routine routine) {
    if (IsRunning(owner)) {
        return false;
    }
    running_ = owner.StartRoutine(std::move(name), std::move(routine));
    return static_cast<bool>(running_);
}

// The owner has to be the one given to Start, because it is asked about its own routine.
bool SceneSwitch::IsRunning(const Component& owner) const {
    return running_ && owner.IsRoutineRunning(running_);
}

// The parameters are values because the coroutine outlives the call that made it; a reference
// could dangle after the first co_await.
Routine SceneSwitch::RunGated(Ref<Component> owner, std::string scene, Display display) {
    SceneLoadHandle load = owner->GetEngine().System<SceneLoader>().LoadSceneAsync(scene);
    load.SetAllowActivation(false);
    ShowLargeBanner();
    // The load goes on during this wait, but progress and failure are looked at only afterwards.
    co_await WaitSeconds{kGateSeconds};
    bool watching = true;
    while (watching) {
        if (load.Failed()) {
            HideLargeBanner();
            co_return;
        }
        const float progress = load.Progress();
        // A progress of 0.456 gives 45.6, cut to 45 on the bar. The bar is set before the text
        // because the Splash format reads its value back.
        display.bar->SetValue(static_cast<float>(static_cast<int>(progress * 100.0f)));
        display.text->text = PercentText(progress, display);
        // At 0.85 neither branch runs: the gate stays closed and the loop looks again in the next
        // frame.
        if (progress < kHoldProgress) {
            load.SetAllowActivation(false);
        } else if (progress >= kReleaseProgress) {
            watching = false;
            owner->GetLog().Info("Done Load");
            // The banner goes before the gate opens, since this routine may not run again once the
            // new scene comes in.
            HideLargeBanner();
            load.SetAllowActivation(true);
        }
        co_await NextFrame{};
    }
}

Routine SceneSwitch::RunDirect(Ref<Component> owner, std::string scene, Display display) {
    SceneLoadHandle load = owner->GetEngine().System<SceneLoader>().LoadSceneAsync(scene);
    // No gate is closed here, so the scene may come in as soon as it is ready, with no minimum
    // wait.
    while (!load.Done()) {
        const float progress = load.Progress();
        display.bar->SetValue(static_cast<float>(static_cast<int>(progress * kDirectBarFactor)));
        display.text->text = PercentText(progress, display);
        co_await NextFrame{};
    }
}

std::string SceneSwitch::PercentText(float progress, const Display& display) {
    const float percent = progress * 100.0f;
    switch (display.format) {
        case PercentFormat::Whole:
            return std::to_string(static_cast<int>(percent)) + " %";
        case PercentFormat::General:
            return GeneralNumber(percent) + " %";
        case PercentFormat::Splash:
            return " " + GeneralNumber(display.bar->Value()) + "%";
    }
    return {};
}

}  // namespace furrow
