/*
 * Maps a scroll position between 0 and 1 to the vertical offset of the content object. ScrollBy
 * turns canvas units into a change of position and SetVerticalNormalizedPosition writes the
 * offset, with Overflow giving both the distance the content can travel.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>

#include "platform/scene_object.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

void ScrollView::Describe(TypeBuilder<ScrollView>& type) {
    type.Field("content", &ScrollView::content);
    type.Field("verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition_);
}

void ScrollView::OnEnable() {
    // Writes the offset that belongs to the stored position, replacing whatever offset the content
    // had.
    SetVerticalNormalizedPosition(verticalNormalizedPosition_);
}

float ScrollView::VerticalNormalizedPosition() const {
    return verticalNormalizedPosition_ >= 0 ? std::min(verticalNormalizedPosition_, 1.0f) : 0.0f;
}

void ScrollView::SetVerticalNormalizedPosition(float position, Vec2 screenSize) {
    verticalNormalizedPosition_ = position >= 0 ? std::min(position, 1.0f) : 0.0f;
    SceneObject* contentObject = content.Get();
    UiRect* rect = contentObject != nullptr ? contentObject->GetComponent<UiRect>() : nullptr;
    if (rect != nullptr) {
        // Position 1 leaves the offset at 0; with an overflow of 400, position 0.25 gives -300,
        // which lifts the content.
        rect->offset.y = -(1 - verticalNormalizedPosition_) * Overflow(screenSize);
    }
}

void ScrollView::ScrollBy(float units, Vec2 screenSize) {
    const float overflow = Overflow(screenSize);
    if (overflow <= 0) {
        return;
    }
    // Moving the content up shows more of its lower part, so the position falls: 100 units of a
    // 400 overflow take off 0.25.
    SetVerticalNormalizedPosition(VerticalNormalizedPosition() - units / overflow, screenSize);
}

float ScrollView::Overflow(Vec2 screenSize) const {
    const SceneObject* contentObject = content.Get();
    if (contentObject == nullptr) {
        return 0;
    }
    const float viewHeight = UiLayout::CanvasRectOf(Object(), screenSize).height;
    const float contentHeight = UiLayout::CanvasRectOf(*contentObject, screenSize).height;
    return std::max(0.0f, contentHeight - viewHeight);
}

}  // namespace furrow
