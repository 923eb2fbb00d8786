#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/ui_safe_area.h"

namespace furrow {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("referenceSize", &Canvas::referenceSize);
    type.Field("keepOutOfReservedStrips", &Canvas::keepOutOfReservedStrips);
    type.Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFor(Vec2 screenSize) const {
    const Vec2 strips = ReservedStrips();
    const Vec2 design{referenceSize.x, referenceSize.y + strips.x + strips.y};
    if (screenSize.x <= 0 || screenSize.y <= 0 || design.x <= 0 || design.y <= 0) {
        return 1;
    }
    return std::min(screenSize.x / design.x, screenSize.y / design.y);
}

ScreenRect Canvas::RectFor(Vec2 screenSize) const {
    if (screenSize.x <= 0 || screenSize.y <= 0) {
        return {0, 0, referenceSize.x, referenceSize.y};
    }
    const float scale = ScaleFor(screenSize);
    const ScreenRect window{0, 0, screenSize.x / scale, screenSize.y / scale};
    if (!keepOutOfReservedStrips) {
        return window;
    }
    const Vec2 strips = ReservedStrips();
    return {0, strips.x, window.width, window.height - strips.x - strips.y};
}

Vec2 Canvas::ReservedStrips() const {
    const Scene* scene = Object().GetScene();
    const UiSafeArea* safeArea = scene != nullptr ? scene->GetEngine().FindSystem<UiSafeArea>() : nullptr;
    return safeArea != nullptr ? Vec2{safeArea->ReservedTop(), safeArea->ReservedBottom()} : Vec2{0, 0};
}

}  // namespace furrow
