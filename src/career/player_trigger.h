#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;
class Slider;

// The tractor's work trigger. Tagged work objects that the tractor drives through are marked as
// done (their box collider goes off, so they never count again), counted against the level's
// target, shown on the work progress bar, and complete the level when the count reaches the target:
// sand, water, the sand tool, bonus coins and the drop-off points count on entering the volume;
// crops, pumpkins and seeds on leaving it, with a cutter effect each.
class PlayerTrigger : public Component {
public:
    static inline Ref<PlayerTrigger> instance;

    // Work done in percent, 0 to 100 (more once an extra item is counted; the slider clamps).
    Ref<Slider> progressBar;
    float progressSpeed = 1;
    // Spawned at the trigger for every crop, pumpkin and seed done.
    Ref<SceneObject> cutterVFX;
    // Spawned at a collected bonus coin.
    Ref<SceneObject> cashVFX;
    // The cutter effects spawned so far, oldest first; destroyed when the level completes.
    std::vector<Ref<SceneObject>> instantiatedObjects;

    static void Describe(TypeBuilder<PlayerTrigger>& type);

protected:
    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

public:
    void DestroyObjectsOnLevelComplete();

private:
    void FillSpot(SceneObject& spot);
    void Deliver(SceneObject& dropOff, int load);
    // Guard A counts past the target once (pumpkins, seeds), guard B stops at it (crops).
    void CountWork(bool countPastTarget);
    void SpawnCutterEffect();
    void ShowProgress();
};

}  // namespace furrow
