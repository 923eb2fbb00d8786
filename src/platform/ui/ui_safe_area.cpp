#include "platform/ui/ui_safe_area.h"

#include <algorithm>

#include "platform/ui/canvas.h"

namespace furrow {

void UiSafeArea::Reserve(float top, float bottom) {
    top_ = std::max(0.0f, top);
    bottom_ = std::max(0.0f, bottom);
}

ScreenRect UiSafeArea::AreaFor(Vec2 screenSize) const {
    const float pixelsPerUnit = Canvas::FitScale(screenSize, Canvas::kReferenceSize);
    const float top = std::min(top_ * pixelsPerUnit, screenSize.y);
    const float height = std::max(1.0f, screenSize.y - top - bottom_ * pixelsPerUnit);
    return {0, std::min(top, screenSize.y - height), screenSize.x, height};
}

}  // namespace furrow
