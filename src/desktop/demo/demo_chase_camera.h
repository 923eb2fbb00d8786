#pragma once

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// Keeps its object (the camera) at `offset` metres from the target in world axes, looking at a
// point `lookHeight` metres above it, and follows smoothly: half the distance is closed in
// `lag` seconds of real time.
class DemoChaseCamera : public Component {
public:
    Ref<SceneObject> target;
    Vec3 offset{7, 6, 10};
    float lookHeight = 1;
    float lag = 0.25f;

    static void Describe(TypeBuilder<DemoChaseCamera>& type);

protected:
    void OnStart() override;
    void OnAfterFrame() override;

private:
    void Place(float blend);
};

}  // namespace furrow
