#pragma once

#include "platform/engine_system.h"
#include "platform/math_types.h"
#include "platform/ui/screen_rect.h"

namespace furrow {

// The strips along the window's top and bottom edges that belong to something drawn above the
// game (the ad banner): canvases that keep out of them lay their controls out in the rest of the
// window, so nothing the player must see or press lies under a banner. The strips are measured in
// the units of a canvas of the reference size over the whole window (the ad overlay's own units),
// so they keep their share of the window at every size.
class UiSafeArea : public EngineSystem {
public:
    // Heights of the top and bottom strips; negative heights count as 0.
    void Reserve(float top, float bottom);
    float ReservedTop() const { return top_; }
    float ReservedBottom() const { return bottom_; }

    // What is left of a window of `screenSize` pixels, in pixels. Never less than one pixel high.
    ScreenRect AreaFor(Vec2 screenSize) const;

private:
    float top_ = 0;
    float bottom_ = 0;
};

}  // namespace furrow
