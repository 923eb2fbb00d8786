#pragma once

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_builder.h"
#include "platform/ui/screen_rect.h"

namespace furrow {

// The root of a tree of UI controls. Layout happens in canvas units: `referenceSize` is scaled to
// fit the window, so the canvas is never smaller than the reference size in either direction.
// A window wider than 16:9 adds width (2560 x 1080 pixels are 1707 x 720 units), a narrower one
// adds height (800 x 600 pixels are 1280 x 960 units); controls anchored to an edge stay on it and
// centred ones in the middle, so a layout that fits the reference size fits every window.
// The player's UI scale (DisplaySettings) multiplies the scale: below 100 % every canvas shrinks,
// above it a canvas grows only as far as its window still holds `minimumSize` units, the smallest
// size its layout fits in.
// The strips reserved by UiSafeArea (the ad banners') are left out: the canvas covers the rest of
// the window, scaled so that the reference size and the strips fit the window together.
class Canvas : public Component {
public:
    static constexpr Vec2 kReferenceSize{1280, 720};

    // The layout size the scene was authored for, in canvas units.
    Vec2 referenceSize = kReferenceSize;
    // The smallest layout size the canvas's controls fit in; 0, 0 for the reference size.
    Vec2 minimumSize{0, 0};
    // Off for a canvas that draws in the reserved strips itself (the ad overlay's).
    bool keepOutOfReservedStrips = true;
    // Canvases draw and take touches in ascending order; equal orders follow the scene order.
    int sortOrder = 0;

    static void Describe(TypeBuilder<Canvas>& type);

    // Pixels per canvas unit for a window of `screenSize` pixels; 1 for an empty window.
    float ScaleFor(Vec2 screenSize) const;
    // The rectangle the canvas's children lay out in, in canvas units from the window's top-left
    // corner: the whole window, or what the reserved strips leave of it.
    ScreenRect RectFor(Vec2 screenSize) const;

private:
    // The player's UI scale as far as this canvas's layout allows it, with `fit` the scale that
    // fits the reference size to the window.
    float UiScaleFor(Vec2 screenSize, float fit) const;
    // Heights of the reserved strips at the top and the bottom, canvas units.
    Vec2 ReservedStrips() const;
};

}  // namespace furrow
