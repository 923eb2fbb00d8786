#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// A direction arrow that turns its forward axis toward `target` every frame, keeping world up up.
// It can ride above the player's vehicle so that the way to the task stays in view wherever the
// player has driven: it hovers over the first of `rideAbove` that is active.
class ArrowIndicator : public Component {
public:
    static inline Ref<ArrowIndicator> instance;

    // May be empty: the arrow then keeps its rotation.
    Ref<SceneObject> target;
    // May be empty, or none of them active: the arrow then stays where it stands.
    std::vector<Ref<SceneObject>> rideAbove;
    // Metres above the ridden object's origin.
    float rideHeight = 4.5f;

    static void Describe(TypeBuilder<ArrowIndicator>& type);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void RideAboveTheActiveOne();
};

}  // namespace furrow
