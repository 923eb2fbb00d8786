#pragma once

#include <algorithm>

#include "platform/math_types.h"

namespace furrow {

// An axis-aligned rectangle on the screen or in canvas units: `x`, `y` is the top-left corner
// (y grows downwards, like window pixels), `width` and `height` are never negative in results of
// the layout.
struct ScreenRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // Edges: the left and top edge are inside, the right and bottom edge outside.
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom();
    }
    ScreenRect Intersect(const ScreenRect& other) const {
        const float left = std::max(x, other.x);
        const float top = std::max(y, other.y);
        const float right = std::min(Right(), other.Right());
        const float bottom = std::min(Bottom(), other.Bottom());
        return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    ScreenRect Scaled(float factor) const {
        return {x * factor, y * factor, width * factor, height * factor};
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace furrow
