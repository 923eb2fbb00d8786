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

float Canvas::FitScale(Vec2 area, Vec2 reference) {
    if (area.x <= 0 || area.y <= 0 || reference.x <= 0 || reference.y <= 0) {
        return 1;
    }
    return std::min(area.x / reference.x, area.y / reference.y);
}

float Canvas::ScaleFor(Vec2 screenSize) const {
    const ScreenRect area = AreaFor(screenSize);
    return FitScale({area.width, area.height}, referenceSize);
}

ScreenRect Canvas::RectFor(Vec2 screenSize) const {
    const ScreenRect area = AreaFor(screenSize);
    if (area.width <= 0 || area.height <= 0) {
        return {0, 0, referenceSize.x, referenceSize.y};
    }
    return area.Scaled(1 / FitScale({area.width, area.height}, referenceSize));
}

ScreenRect Canvas::AreaFor(Vec2 screenSize) const {
    const ScreenRect window{0, 0, screenSize.x, screenSize.y};
    const Scene* scene = Object().GetScene();
    if (!keepOutOfReservedStrips || scene == nullptr) {
        return window;
    }
    const UiSafeArea* safeArea = scene->GetEngine().FindSystem<UiSafeArea>();
    return safeArea != nullptr ? safeArea->AreaFor(screenSize) : window;
}

}  // namespace furrow
