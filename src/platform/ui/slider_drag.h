#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/touch_claim.h"

namespace furrow {

class Slider;

// Lets a finger or the mouse set a Slider: pressed anywhere on this object's area (it needs an
// Image that is a raycast target; make it taller than a thin bar so a finger finds it), the slider
// takes the value under the finger along its direction, and follows the finger until it lifts.
// The bar's place is taken when the finger goes down, so a value that changes the layout (the UI
// scale) does not move the bar out from under the finger. A scroll view above does not scroll
// while a finger holds the slider.
class SliderDrag : public Component {
public:
    Ref<Slider> slider;

    static void Describe(TypeBuilder<SliderDrag>& type);

    // 0..1 along `bar` in the slider's direction for a point in window pixels.
    static float Share(const Slider& slider, const ScreenRect& bar, Vec2 point);

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    TouchClaim claim_;
    ScreenRect grabbedBar_;
};

}  // namespace furrow
