#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// The definition of one parking level, on its level object. Every level object starts switched off
// and the parking controller switches on the one being played, so `instance` is that level's.
class LvlParkingInfo : public Component {
public:
    static inline Ref<LvlParkingInfo> instance;

    std::string levelName;
    std::string objective;
    Ref<SceneObject> level;
    // Where the tractor is placed, position and rotation.
    Ref<SceneObject> spawnPoint;
    // The spot itself is found by its "ParkPoint" tag; this is for the scene's own use.
    Ref<SceneObject> parkingPoint;
    // Time limit in seconds.
    float levelTime = 0;
    // Hits (or time-outs) this level forgives; below 0 keeps the controller's own `life`.
    int life = -1;

    static void Describe(TypeBuilder<LvlParkingInfo>& type);

protected:
    void OnCreate() override;
};

}  // namespace furrow
