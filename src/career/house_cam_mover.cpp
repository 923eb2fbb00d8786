/*
 * Switches the two viewpoint cameras of the house level and, through `instance`, lets the career
 * controller reach the arrows and the buy button.
 */
#include "career/house_cam_mover.h"

#include "game/list_entry.h"
#include "platform/scene_object.h"

namespace furrow {

void HouseCamMover::Describe(TypeBuilder<HouseCamMover>& type) {
    type.Field("HouseCams", &HouseCamMover::HouseCams);
    type.Field("HouseCount", &HouseCamMover::HouseCount);
    type.Field("LeftArow", &HouseCamMover::LeftArow).Required();
    type.Field("RightArow", &HouseCamMover::RightArow).Required();
    type.Field("HouseBuyBtn", &HouseCamMover::HouseBuyBtn).Required();
    type.Operation("NextPoint", &HouseCamMover::NextPoint);
    type.Operation("PreviousPoint", &HouseCamMover::PreviousPoint);
}

void HouseCamMover::OnCreate() {
    // Must happen before level 20 is set up, which uses it untested.
    instance = this;
}

// Leaves entry 0 as it is, so both cameras can be on until PreviousPoint switches entry 1 off.
void HouseCamMover::NextPoint() {
    ListEntry(HouseCams, "HouseCams", 1)->SetActive(true);
}

void HouseCamMover::PreviousPoint() {
    ListEntry(HouseCams, "HouseCams", 0)->SetActive(true);
    ListEntry(HouseCams, "HouseCams", 1)->SetActive(false);
}

}  // namespace furrow
