/*
 * Finds the objects marked for an action across the canvases of a scene and presses the topmost
 * one that accepts. CollectMarked gathers them in draw order, and PressTopMost walks that list
 * backwards.
 */
#include "platform/ui/button_shortcut.h"

#include <vector>

#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_raycaster.h"

namespace furrow {

namespace {

// Draw order, so the last one found lies on top.
void CollectMarked(SceneObject& object, std::string_view action, std::vector<SceneObject*>& out) {
    // An inactive object ends the walk for its whole subtree.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const auto* shortcut = dynamic_cast<const ButtonShortcut*>(&object.ComponentAt(i));
        if (shortcut != nullptr && shortcut->IsLive() && shortcut->action == action) {
            out.push_back(&object);
            // One match is enough: a second shortcut for the same action would list the object
            // twice.
            break;
        }
    }
    // Children come after their parent because they are drawn over it.
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectMarked(object.Child(i), action, out);
    }
}

}  // namespace

void ButtonShortcut::Describe(TypeBuilder<ButtonShortcut>& type) {
    type.Field("action", &ButtonShortcut::action);
}

void ButtonShortcut::OnEnable() {
    if (action != kPause && action != kBack) {
        GetLog().Error("[ui] " + Object().Path() + ": ButtonShortcut action \"" + action +
                       "\" is neither \"Pause\" nor \"Back\"; no key presses it");
    }
}

bool ButtonShortcut::PressTopMost(Scene& scene, std::string_view action, Vec2 screenSize) {
    std::vector<SceneObject*> marked;
    for (Canvas* canvas : UiRaycaster::CanvasesInDrawOrder(scene)) {
        CollectMarked(canvas->Object(), action, marked);
    }
    // A refused press falls through to the object below: with A, B and C collected, C is tried
    // first, then B, then A.
    for (auto object = marked.rbegin(); object != marked.rend(); ++object) {
        if (UiRaycaster::PressObject(scene, **object, screenSize)) {
            return true;
        }
    }
    return false;
}

}  // namespace furrow
