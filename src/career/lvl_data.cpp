/*
 * Holds one level's definition and counts its finished work items against the length of its item
 * list.
 */
#include "career/lvl_data.h"

#include "platform/scene_object.h"

namespace furrow {

void LvlData::Describe(TypeBuilder<LvlData>& type) {
    type.Field("levelName", &LvlData::levelName);
    type.Field("objective", &LvlData::objective);
    type.Field("items", &LvlData::items);
    type.Field("level", &LvlData::level);
    type.Field("spawnPoint", &LvlData::spawnPoint);
    type.Field("currentItem", &LvlData::currentItem);
    type.Field("levelTime", &LvlData::levelTime);
    type.Field("isCompleted", &LvlData::isCompleted);
}

void LvlData::OnCreate() {
    instance = this;
}

bool LvlData::CountItem() {
    // With a target of 5, counts of 0 to 5 pass and the count can end at 6; a count of 6 is
    // refused.
    if (currentItem > Target()) {
        return false;
    }
    ++currentItem;
    return true;
}

bool LvlData::CountItemUpToTarget() {
    if (currentItem >= Target()) {
        return false;
    }
    ++currentItem;
    return true;
}

int LvlData::ProgressPercent() const {
    const int target = Target();
    // Multiplying first keeps the fraction: 1 of 3 gives 100 / 3 = 33, where 1 / 3 first would
    // give 0.
    return target == 0 ? 0 : currentItem * 100 / target;
}

}  // namespace furrow
