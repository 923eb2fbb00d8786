#pragma once

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_builder.h"

namespace furrow {

// The root of a tree of UI controls. Layout happens in canvas units: the canvas is
// `referenceSize` (1280 x 720) scaled to the window, following the height by default, so a
// landscape window of any width from 16:9 to 21:9 keeps 720 units of height and gains width
// (2520 x 1080 pixels is 1680 x 720 units). Controls anchored to the edges stay on them.
class Canvas : public Component {
public:
    // The layout size the scene was authored for, in canvas units.
    Vec2 referenceSize{1280, 720};
    // 0: scale with the window's width, 1: with its height; in between blends the two.
    float matchHeight = 1;
    // Canvases draw and take touches in ascending order; equal orders follow the scene order.
    int sortOrder = 0;

    static void Describe(TypeBuilder<Canvas>& type);

    // Pixels per canvas unit for a window of `screenSize` pixels; 1 for empty sizes.
    float ScaleFor(Vec2 screenSize) const;
    // The canvas size in canvas units for a window of `screenSize` pixels.
    Vec2 SizeFor(Vec2 screenSize) const;
};

}  // namespace furrow
