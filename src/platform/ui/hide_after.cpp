#include "platform/ui/hide_after.h"

#include "platform/scene_object.h"

namespace furrow {

void HideAfter::Describe(TypeBuilder<HideAfter>& type) {
    type.Field("seconds", &HideAfter::seconds);
}

void HideAfter::OnEnable() {
    // The routine of an earlier showing ended when the object was hidden.
    StartRoutine("WaitThenHide", WaitThenHide(seconds));
}

Routine HideAfter::WaitThenHide(float wait) {
    co_await WaitRealSeconds{wait};
    Object().SetActive(false);
}

}  // namespace furrow
