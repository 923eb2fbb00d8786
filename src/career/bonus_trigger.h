#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// Collects the bonus coins of the bonus runs (and picks up the sand tool), counting into the same
// level count as the tractor's work trigger.
class BonusTrigger : public Component {
public:
    Ref<SceneObject> cashVFX;

    static void Describe(TypeBuilder<BonusTrigger>& type);

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace furrow
