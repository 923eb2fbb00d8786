/*
 * Computes rectangles on demand by walking up the parents, with nothing stored between calls.
 * CanvasRectOf works in canvas units, and ScreenRectOf multiplies its result by the scale of the
 * canvas that CanvasOf finds.
 */
#include "platform/ui/ui_layout.h"

#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

Canvas* UiLayout::CanvasOf(const SceneObject& object) {
    for (const SceneObject* current = &object; current != nullptr; current = current->Parent()) {
        if (Canvas* canvas = current->GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

ScreenRect UiLayout::CanvasRectOf(const SceneObject& object, Vec2 screenSize) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) {
        return canvas->RectFor(screenSize);
    }
    const SceneObject* parent = object.Parent();
    if (parent == nullptr) {
        return {};
    }
    // The recursion climbs to the nearest canvas and lays out each level on the way back down. An
    // object without a UiRect takes its parent's whole rectangle.
    const ScreenRect parentRect = CanvasRectOf(*parent, screenSize);
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        return rect->LayoutIn(parentRect);
    }
    return parentRect;
}

ScreenRect UiLayout::ScreenRectOf(const SceneObject& object, Vec2 screenSize) {
    return CanvasRectOf(object, screenSize).Scaled(ScaleOf(object, screenSize));
}

float UiLayout::ScaleOf(const SceneObject& object, Vec2 screenSize) {
    const Canvas* canvas = CanvasOf(object);
    return canvas != nullptr ? canvas->ScaleFor(screenSize) : 1.0f;
}

}  // namespace furrow
