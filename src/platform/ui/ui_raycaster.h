#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"

namespace furrow {

class Canvas;
class Scene;
class SceneObject;
class ScrollView;
class Selectable;

// What lies under a point of the screen.
struct UiHit {
    // The top-most object that takes touches (an interactable or not interactable selectable, or
    // an image that is a raycast target), or nullptr.
    SceneObject* object = nullptr;
    // The selectable that receives a press there: the nearest one on `object` or above it, when it
    // is interactable; nullptr otherwise.
    Selectable* selectable = nullptr;
    // The nearest scroll view on `object` or above it, for dragging; none when a SliderDrag on the
    // way up takes the drag.
    ScrollView* scrollView = nullptr;
    // The nearest scroll view on `object` or above it, for the mouse wheel, which no slider takes.
    ScrollView* enclosingScrollView = nullptr;
};

struct UiPressResult {
    bool pressed = false;
    // Why nothing was pressed ("... is inactive"), empty after a press.
    std::string reason;
    explicit operator bool() const { return pressed; }
};

// Finds what a touch reaches. Canvases are searched in their sort order, each one's objects in
// draw order (hierarchy order, parents below children, later siblings above earlier ones); the
// last object under the point is the top-most. Inactive objects and everything below them are
// skipped, so a hidden panel neither blocks touches nor takes them. Scroll views clip their
// content to their own rectangle.
class UiRaycaster {
public:
    // The live canvases of the scene, bottom first: ascending sort order, equal orders in scene
    // order. Canvases inside another canvas belong to it and are not listed.
    static std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);
    // `point` and `screenSize` in window pixels.
    static UiHit HitTest(const Scene& scene, Vec2 point, Vec2 screenSize);

    // Presses the button or toggle at `path` (Scene::Find syntax, "**/pausePanel/ResumeButton") as
    // a finger on the centre of its visible part would (a list entry half scrolled out of view is
    // pressed on the half that shows): nothing happens when the object is missing, inactive, not a
    // selectable, not interactable, or covered by something above it.
    static UiPressResult PressPath(Scene& scene, std::string_view path, Vec2 screenSize = {1280, 720});
    // The same for an object already found.
    static UiPressResult PressObject(Scene& scene, SceneObject& object, Vec2 screenSize = {1280, 720});
    // Why a finger on `object` would press nothing (the reasons of PressPath), or an empty text
    // when it would press the object's button or toggle.
    static std::string BlockedReason(const Scene& scene, const SceneObject& object, Vec2 screenSize);
};

}  // namespace furrow
