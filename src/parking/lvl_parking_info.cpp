/*
 * Lists the level's fields for the scene and publishes the component through the static `instance`
 * when it is created; each later creation overwrites it, so the level created last is the one
 * found.
 */
#include "parking/lvl_parking_info.h"

#include "platform/scene_object.h"

namespace furrow {

void LvlParkingInfo::Describe(TypeBuilder<LvlParkingInfo>& type) {
    type.Field("levelName", &LvlParkingInfo::levelName);
    type.Field("objective", &LvlParkingInfo::objective);
    type.Field("level", &LvlParkingInfo::level);
    type.Field("spawnPoint", &LvlParkingInfo::spawnPoint).Required();
    type.Field("parkingPoint", &LvlParkingInfo::parkingPoint);
    type.Field("levelTime", &LvlParkingInfo::levelTime);
    type.Field("life", &LvlParkingInfo::life);
}

void LvlParkingInfo::OnCreate() {
    instance = this;
}

}  // namespace furrow
