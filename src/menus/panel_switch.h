#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace furrow {

// The loading transition between panels of one scene: the bar fills from its value to its maximum
// over a number of seconds of scaled time (whole numbers, the tween facility's default ease) while
// the text reads " 45 %"; then the large banner goes, the target panel opens and the caller's own
// panel and its loading object close. A caller keeps one PanelSwitch and runs it on itself with
// its own bar, text, duration and loading object.
//
// The bar keeps its value when its panel is hidden, so a plain switch on a full bar stays full for
// the whole duration; the reset form starts from 0. A duration of 0 switches on the first tween
// update, in the frame after the start. While a switch runs, a second Start is ignored, so a
// double tap cannot open two panels.
class PanelSwitch {
public:
    struct Options {
        // Set the bar to 0 before it fills (the "ForNext" operations of the menus).
        bool resetFirst = false;
        // Show the large banner while the bar fills (every use but the garage).
        bool largeBanner = true;
    };

    // Returns whether the switch started.
    bool Start(Component& owner, const Ref<Slider>& bar, const Ref<TextLabel>& text, double seconds,
               const Ref<SceneObject>& target, const Ref<SceneObject>& loading, Options options);
    bool IsRunning() const { return tween_.IsActive(); }

    // The home menu's switch: the same panel changes at once, with no bar, text or banner.
    static void SwitchNow(Component& owner, const Ref<SceneObject>& target, const Ref<SceneObject>& loading);

private:
    Tween tween_;
};

}  // namespace furrow
