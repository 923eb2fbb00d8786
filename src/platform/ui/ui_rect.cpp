/*
 * Places a rectangle inside its parent by pure calculation from the anchors, size, pivot and
 * offset, keeping nothing between calls.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>

namespace furrow {

void UiRect::Describe(TypeBuilder<UiRect>& type) {
    type.Field("anchorMin", &UiRect::anchorMin);
    type.Field("anchorMax", &UiRect::anchorMax);
    type.Field("pivot", &UiRect::pivot);
    type.Field("size", &UiRect::size);
    type.Field("offset", &UiRect::offset);
}

ScreenRect UiRect::LayoutIn(const ScreenRect& parent) const {
    const float left = parent.x + anchorMin.x * parent.width;
    const float right = parent.x + anchorMax.x * parent.width;
    const float top = parent.y + anchorMin.y * parent.height;
    const float bottom = parent.y + anchorMax.y * parent.height;
    // Size adds to the anchored span: in a parent 800 wide, anchors 0 and 1 with size.x -40 give
    // 760, while -900 gives 0.
    const float width = std::max(0.0f, right - left + size.x);
    const float height = std::max(0.0f, bottom - top + size.y);
    const float pivotX = left + (right - left) * pivot.x + offset.x;
    const float pivotY = top + (bottom - top) * pivot.y + offset.y;
    return {pivotX - pivot.x * width, pivotY - pivot.y * height, width, height};
}

}  // namespace furrow
