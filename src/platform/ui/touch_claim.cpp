/*
 * Follows one finger by its id until the input no longer lists it. A held finger is returned
 * without another hit test, and a new one is sought only when none is held.
 */
#include "platform/ui/touch_claim.h"

#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/ui/ui_raycaster.h"

namespace furrow {

const Touch* TouchClaim::Update(const SceneObject& area, const InputState& input) {
    if (id_) {
        if (const Touch* held = input.FindTouch(*id_)) {
            return held;
        }
        id_.reset();
    }
    for (const Touch& touch : input.Touches()) {
        // Requiring a touch that began this frame keeps out a finger that slides on from
        // elsewhere.
        if (touch.began && Reaches(area, touch, input)) {
            id_ = touch.id;
            return &touch;
        }
    }
    return nullptr;
}

bool TouchClaim::Reaches(const SceneObject& area, const Touch& touch, const InputState& input) {
    const Scene* scene = area.GetScene();
    if (scene == nullptr) {
        return false;
    }
    const SceneObject* top = UiRaycaster::HitTest(*scene, touch.position, input.ScreenSize()).object;
    return top != nullptr && (top == &area || area.IsAncestorOf(*top));
}

}  // namespace furrow
