#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// Moves its camera after every frame a share of the way toward the target plus an offset, then
// looks at the target. The smoothing is per frame, not per second.
class CameraFollow : public Component {
public:
    Ref<SceneObject> target;
    // Metres from the target, in world axes.
    Vec3 offset{0, 2, -5};
    // Share of the remaining distance covered each frame, clamped to 0..1.
    float smoothSpeed = 0.125f;
    Vec3 desiredPosition{0, 0, 0};
    Vec3 smoothedPosition{0, 0, 0};

    static void Describe(TypeBuilder<CameraFollow>& type);

protected:
    void OnAfterFrame() override;
};

}  // namespace furrow
