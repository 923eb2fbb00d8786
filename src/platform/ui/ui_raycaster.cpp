/*
 * Finds the object under a point and decides whether a press there would reach a given control.
 * HitTest runs Search over each canvas, keeps the last object found and then climbs from it with
 * NearestUp to the control and scroll view concerned. BlockedReason asks the question the other
 * way round: it picks a visible point of the object, runs HitTest there and checks that the answer
 * is the object's own control. PressPath and PressObject press only when that gives no reason
 * against it.
 */
#include "platform/ui/ui_raycaster.h"

#include <algorithm>
#include <vector>

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider_drag.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

namespace {

template <class T>
T* EnabledComponent(const SceneObject& object) {
    T* component = object.GetComponent<T>();
    return component != nullptr && component->Enabled() ? component : nullptr;
}

// A scroll view takes touches over all of its area, so a drag that starts between its entries
// scrolls it too.
bool TakesTouches(const SceneObject& object) {
    // Whether the control is interactable is not asked, so a disabled-looking button still stops
    // touches from reaching what lies beneath it.
    if (EnabledComponent<Selectable>(object) != nullptr || EnabledComponent<ScrollView>(object) != nullptr) {
        return true;
    }
    const Image* image = EnabledComponent<Image>(object);
    return image != nullptr && image->raycastTarget;
}

void CollectCanvases(SceneObject& object, std::vector<Canvas*>& canvases) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (Canvas* canvas = EnabledComponent<Canvas>(object)) {
        canvases.push_back(canvas);
        // Stopping here leaves nested canvases to this one. A canvas whose component is disabled
        // does not stop the descent, so canvases below it are still listed.
        return;
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectCanvases(object.Child(i), canvases);
    }
}

// Visits `object` and its subtree in draw order; `rect` is the object's own rectangle and `clip`
// what of it may be seen, both in canvas units.
void Search(SceneObject& object, const ScreenRect& rect, const ScreenRect& clip, Vec2 point,
            SceneObject*& top) {
    // Each later match overwrites `top`, so the visiting order alone decides what is top-most;
    // returning at the first match would give the lowest object instead.
    if (TakesTouches(object) && rect.Intersect(clip).Contains(point)) {
        top = &object;
    }
    // The clip narrows for the children only. In a view from y 100 to 300, an entry from 280 to
    // 340 can be touched between 280 and 300.
    const ScreenRect childClip =
        EnabledComponent<ScrollView>(object) != nullptr ? clip.Intersect(rect) : clip;
    for (int i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveInHierarchy()) {
            continue;
        }
        const UiRect* childLayout = child.GetComponent<UiRect>();
        // Laid out in the full rectangle, not the clipped one, so clipping never shifts or resizes
        // a child.
        const ScreenRect childRect = childLayout != nullptr ? childLayout->LayoutIn(rect) : rect;
        Search(child, childRect, childClip, point, top);
    }
}

template <class T>
T* NearestUp(SceneObject* object) {
    for (SceneObject* current = object; current != nullptr; current = current->Parent()) {
        if (T* found = EnabledComponent<T>(*current)) {
            return found;
        }
        // Checked after the component, so one on the canvas object itself is still found, while
        // nothing above the canvas is.
        if (current->GetComponent<Canvas>() != nullptr) {
            break;
        }
    }
    return nullptr;
}

// The part of `object` that can be seen: its rectangle inside the scroll views above it and the
// window, in window pixels.
ScreenRect VisibleRect(const SceneObject& object, Vec2 screenSize) {
    ScreenRect visible = UiLayout::ScreenRectOf(object, screenSize);
    for (const SceneObject* above = object.Parent(); above != nullptr; above = above->Parent()) {
        if (above->GetComponent<Canvas>() != nullptr) {
            break;
        }
        if (EnabledComponent<ScrollView>(*above) != nullptr) {
            visible = visible.Intersect(UiLayout::ScreenRectOf(*above, screenSize));
        }
    }
    return visible.Intersect({0, 0, screenSize.x, screenSize.y});
}

}  // namespace

std::vector<Canvas*> UiRaycaster::CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases;
    for (int i = 0; i < scene.RootCount(); ++i) {
        CollectCanvases(scene.Root(i), canvases);
    }
    // A stable sort keeps canvases of equal sortOrder in scene order, which HitTest relies on to
    // choose between them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

UiHit UiRaycaster::HitTest(const Scene& scene, Vec2 point, Vec2 screenSize) {
    UiHit hit;
    for (Canvas* canvas : CanvasesInDrawOrder(scene)) {
        const ScreenRect rect = canvas->RectFor(screenSize);
        SceneObject* top = nullptr;
        // Search works in canvas units, so the point is converted for each canvas: pixel 960 at
        // scale 1.5 becomes 640.
        Search(canvas->Object(), rect, rect, point / canvas->ScaleFor(screenSize), top);
        // Canvases come bottom first, so a hit on a later one replaces an earlier hit, and a
        // canvas without a hit leaves it alone.
        if (top != nullptr) {
            hit.object = top;
        }
    }
    if (hit.object != nullptr) {
        Selectable* selectable = NearestUp<Selectable>(hit.object);
        // The search does not go on past a control that cannot be pressed, so a button that is not
        // interactable never passes its press to a control further up.
        hit.selectable = selectable != nullptr && selectable->CanPress() ? selectable : nullptr;
        // A slider under the finger takes the drag; the view around it stays put.
        hit.enclosingScrollView = NearestUp<ScrollView>(hit.object);
        hit.scrollView = NearestUp<SliderDrag>(hit.object) == nullptr ? hit.enclosingScrollView : nullptr;
    }
    return hit;
}

UiPressResult UiRaycaster::PressPath(Scene& scene, std::string_view path, Vec2 screenSize) {
    SceneObject* object = scene.Find(path);
    if (object == nullptr) {
        return {false, "no object " + std::string(path)};
    }
    return PressObject(scene, *object, screenSize);
}

UiPressResult UiRaycaster::PressObject(Scene& scene, SceneObject& object, Vec2 screenSize) {
    if (std::string reason = BlockedReason(scene, object, screenSize); !reason.empty()) {
        return {false, std::move(reason)};
    }
    // The pointer cannot be null here, because BlockedReason gives a reason for an object without
    // an enabled Selectable.
    EnabledComponent<Selectable>(object)->Press();
    return {true, {}};
}

// The checks run from the object's own state to the full hit test, and the first that fails
// supplies the reason, so an inactive object is reported as inactive even if it is also covered.
std::string UiRaycaster::BlockedReason(const Scene& scene, const SceneObject& object, Vec2 screenSize) {
    if (!object.ActiveInHierarchy()) {
        return object.Path() + " is inactive";
    }
    const Selectable* selectable = EnabledComponent<Selectable>(object);
    if (selectable == nullptr) {
        return object.Path() + " is not a button or toggle";
    }
    if (!selectable->interactable) {
        return object.Path() + " is not interactable";
    }
    if (UiLayout::CanvasOf(object) == nullptr) {
        return object.Path() + " is on no canvas";
    }
    const ScreenRect visible = VisibleRect(object, screenSize);
    if (visible.width <= 0 || visible.height <= 0) {
        return object.Path() + " has no area on the screen";
    }
    // The centre of the visible part is used, not that of the whole object: an entry from 280 to
    // 340 in a view ending at 300 is tested at 290, while its own centre, 310, is clipped away.
    const UiHit hit = HitTest(scene, visible.Center(), screenSize);
    // Controls are compared, not objects, so a label or image on top of the button still counts as
    // the button, since HitTest climbs from it to the nearest control. A child with a control of
    // its own counts as covering it.
    if (hit.selectable != selectable) {
        if (hit.object == nullptr) {
            return object.Path() + " has no area on the screen";
        }
        return object.Path() + " is covered by " + hit.object->Path();
    }
    return {};
}

}  // namespace furrow
