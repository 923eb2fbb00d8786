/*
 * Turns a window size in pixels into the scale and layout rectangle of a canvas. RectFor divides
 * the window by ScaleFor, which fits the reference size plus the reserved strips and multiplies
 * that fit by UiScaleFor. The strips and the player's scale are looked up in the engine on each
 * call, so nothing is cached here and a changed setting counts from the next call.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/display_settings.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/ui_safe_area.h"

namespace furrow {

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Field("referenceSize", &Canvas::referenceSize);
    type.Field("minimumSize", &Canvas::minimumSize);
    type.Field("keepOutOfReservedStrips", &Canvas::keepOutOfReservedStrips);
    type.Field("sortOrder", &Canvas::sortOrder);
}

float Canvas::ScaleFor(Vec2 screenSize) const {
    const Vec2 strips = ReservedStrips();
    const Vec2 design{referenceSize.x, referenceSize.y + strips.x + strips.y};
    if (screenSize.x <= 0 || screenSize.y <= 0 || design.x <= 0 || design.y <= 0) {
        return 1;
    }
    // The smaller ratio lets both directions fit: 2560 x 1080 without strips gives min(2, 1.5) =
    // 1.5.
    const float fit = std::min(screenSize.x / design.x, screenSize.y / design.y);
    return fit * UiScaleFor(screenSize, fit);
}

float Canvas::UiScaleFor(Vec2 screenSize, float fit) const {
    const Scene* scene = Object().GetScene();
    const DisplaySettings* display = scene != nullptr ? scene->GetEngine().FindSystem<DisplaySettings>() : nullptr;
    if (display == nullptr || display->uiScale <= 0) {
        return 1;
    }
    // Shrinking needs no room check, since it only adds canvas units to the window.
    if (display->uiScale <= 1) {
        return display->uiScale;
    }
    const Vec2 strips = ReservedStrips();
    const Vec2 needed = minimumSize.x > 0 && minimumSize.y > 0 ? minimumSize : referenceSize;
    // How far the scale can grow before the window holds fewer than the needed units. At 1280 x
    // 720 with a fit of 1, no strips and a minimum of 1024 x 600, the room is 1.25 and 1.2, so a
    // uiScale of 1.5 is cut to 1.2.
    const float roomX = screenSize.x / (fit * needed.x);
    const float roomY = screenSize.y / (fit * (needed.y + strips.x + strips.y));
    return std::clamp(std::min(roomX, roomY), 1.0f, display->uiScale);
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
