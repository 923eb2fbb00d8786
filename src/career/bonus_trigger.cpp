/*
 * Sorts what enters the trigger by its tag and hands it to WorkRows; objects with other tags are
 * ignored.
 */
#include "career/bonus_trigger.h"

#include "career/work_rows.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"

namespace furrow {

void BonusTrigger::Describe(TypeBuilder<BonusTrigger>& type) {
    type.Field("cashVFX", &BonusTrigger::cashVFX);
}

void BonusTrigger::OnTriggerEnter(Collider& other) {
    SceneObject& object = other.Object();
    if (object.CompareTag("Bonus")) {
        // This branch alone uses cashVFX, which must be set wherever coins can enter.
        WorkRows::CollectBonus(*this, object, *cashVFX);
    } else if (object.CompareTag("PickupSandTool")) {
        WorkRows::PickUpSandTool(object);
    }
}

}  // namespace furrow
