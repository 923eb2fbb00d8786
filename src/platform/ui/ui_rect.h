#pragma once

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_builder.h"
#include "platform/ui/screen_rect.h"

namespace furrow {

// The layout of one UI object inside its parent's rectangle, in canvas units with y downwards.
// Anchors are fractions of the parent (0,0 its top-left corner, 1,1 its bottom-right): equal
// anchors pin a point, different anchors stretch with the parent. The rectangle is the anchored
// span plus `size`; its `pivot` (fractions of its own size) sits at the anchor point plus `offset`.
//   centred 200 x 80 button:   anchors 0.5,0.5  pivot 0.5,0.5  size 200,80  offset 0,0
//   full-screen panel:         anchorMin 0,0  anchorMax 1,1  size 0,0
//   top-right corner, 20 in:   anchors 1,0  pivot 1,0  offset -20,20
// An object of a canvas without a UiRect fills its parent. The object's transform scale is not
// part of the layout.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 offset{0, 0};

    static void Describe(TypeBuilder<UiRect>& type);

    // This rectangle inside `parent` (both in the same units). Negative sizes collapse to 0.
    ScreenRect LayoutIn(const ScreenRect& parent) const;
};

}  // namespace furrow
