/*
 * Lets a held finger set a slider. Each frame the claim names the finger holding this object, its
 * position becomes a share of the bar, and the matching value goes to the slider. The bar's
 * rectangle is stored at the grab and reused until the claim ends.
 */
#include "platform/ui/slider_drag.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_layout.h"

namespace furrow {

void SliderDrag::Describe(TypeBuilder<SliderDrag>& type) {
    type.Field("slider", &SliderDrag::slider).Required();
}

float SliderDrag::Share(const Slider& slider, const ScreenRect& bar, Vec2 point) {
    const float across = bar.width > 0 ? (point.x - bar.x) / bar.width : 0.0f;
    // Window y grows downwards.
    const float down = bar.height > 0 ? (point.y - bar.y) / bar.height : 0.0f;
    float share = 0;
    switch (slider.direction) {
        case SliderDirection::LeftToRight:
            share = across;
            break;
        case SliderDirection::RightToLeft:
            share = 1 - across;
            break;
        case SliderDirection::BottomToTop:
            share = 1 - down;
            break;
        case SliderDirection::TopToBottom:
            share = down;
            break;
    }
    // A held finger may leave the bar, and the share then stays at the nearer end.
    return std::clamp(share, 0.0f, 1.0f);
}

void SliderDrag::OnFrame() {
    const InputState* input = GetEngine().FindSystem<InputState>();
    Slider* bar = slider.Get();
    if (input == nullptr || bar == nullptr) {
        return;
    }
    // Must be read before Update, which may claim a finger in this same frame; the change marks
    // the grab.
    const bool heldBefore = claim_.Held();
    const Touch* finger = claim_.Update(Object(), *input);
    if (finger == nullptr) {
        return;
    }
    if (!heldBefore) {
        grabbedBar_ = UiLayout::ScreenRectOf(bar->Object(), input->ScreenSize());
    }
    const float share = Share(*bar, grabbedBar_, finger->position);
    // A share of 0.25 in a range of 20 to 60 gives 30.
    bar->SetValue(bar->minValue + share * (bar->maxValue - bar->minValue));
}

void SliderDrag::OnDisable() {
    // A claim kept past this point could resume with the old bar rectangle.
    claim_.Release();
}

}  // namespace furrow
