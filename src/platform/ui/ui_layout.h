#pragma once

#include "platform/math_types.h"
#include "platform/ui/screen_rect.h"

namespace furrow {

class Canvas;
class SceneObject;

// Where UI objects are, computed from their UiRects alone (no graphics needed). Screen sizes and
// results are window pixels, origin top-left.
class UiLayout {
public:
    // The canvas an object belongs to: the nearest Canvas on it or an ancestor; nullptr outside any.
    static Canvas* CanvasOf(const SceneObject& object);
    // The object's rectangle in its canvas's units; an empty rectangle outside any canvas.
    static ScreenRect CanvasRectOf(const SceneObject& object, Vec2 screenSize);
    // The object's rectangle in window pixels; an empty rectangle outside any canvas.
    static ScreenRect ScreenRectOf(const SceneObject& object, Vec2 screenSize);
    // Pixels per canvas unit for the object's canvas (1 outside any canvas).
    static float ScaleOf(const SceneObject& object, Vec2 screenSize);
};

}  // namespace furrow
