#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// A direction arrow that turns its forward axis toward `target` every frame, keeping world up up.
class ArrowIndicator : public Component {
public:
    static inline Ref<ArrowIndicator> instance;

    // May be empty: the arrow then keeps its rotation.
    Ref<SceneObject> target;

    static void Describe(TypeBuilder<ArrowIndicator>& type);

protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace furrow
