#pragma once

#include "platform/engine_system.h"

namespace furrow {

// The strips along the window's top and bottom edges that belong to something drawn above the
// game (the ad banners), in canvas units. Every canvas is scaled so that its reference size and
// the strips fit the window together; canvases that keep out of the strips lay their controls out
// in the rest, so nothing the player must see or press lies under a banner, and the canvas that
// draws the banners (the ad overlay's) has the same units as the game's.
class UiSafeArea : public EngineSystem {
public:
    // Heights of the top and bottom strips; negative heights count as 0.
    void Reserve(float top, float bottom);
    float ReservedTop() const { return top_; }
    float ReservedBottom() const { return bottom_; }

private:
    float top_ = 0;
    float bottom_ = 0;
};

}  // namespace furrow
