/*
 * Fills a loading bar with a tween and changes panels when it ends. Start prepares the bar and the
 * banner, then leaves the rest to two callbacks: one rewrites the text on updates, the other hides
 * the banner and calls SwitchNow. `tween_` is also the busy flag, since IsRunning asks whether it
 * is active.
 */
#include "menus/panel_switch.h"

#include <string>

#include "menus/general_number.h"
#include "monetization/ad_requests.h"
#include "platform/scene_object.h"

namespace furrow {

bool PanelSwitch::Start(Component& owner, const Ref<Slider>& bar, const Ref<TextLabel>& text, double seconds,
                        const Ref<SceneObject>& target, const Ref<SceneObject>& loading, Options options) {
    if (IsRunning()) {
        return false;
    }
    if (options.resetFirst) {
        bar->SetValue(0);
    }
    if (options.largeBanner) {
        ShowLargeBanner();
    }
    // The callbacks run after Start has returned, so they hold their own Refs; the reference
    // parameters could be gone by then.
    Ref<Slider> shownBar = bar;
    Ref<TextLabel> shownText = text;
    Ref<Component> caller(owner);
    const bool banner = options.largeBanner;
    tween_ = Tween::SliderValue(owner, *bar, bar->maxValue, seconds)
                 .SetSnapping()
                 .OnUpdate([shownBar, shownText] {
                     shownText->text = " " + GeneralNumber(shownBar->Value()) + " %";
                 })
                 .OnComplete([caller, target, loading, banner] {
                     if (banner) {
                         HideLargeBanner();
                     }
                     SwitchNow(*caller, target, loading);
                 });
    return true;
}

// The target opens first, so a target that is also `loading` or the owner's own object ends up
// closed.
void PanelSwitch::SwitchNow(Component& owner, const Ref<SceneObject>& target,
                            const Ref<SceneObject>& loading) {
    target->SetActive(true);
    owner.Object().SetActive(false);
    loading->SetActive(false);
}

}  // namespace furrow
