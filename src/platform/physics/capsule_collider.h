#pragma once

#include "platform/physics/collider.h"

namespace furrow {

// An upright capsule along the object's local Y axis: `height` metres tall including both caps of
// `radius` metres. The on-foot player stands in one.
class CapsuleCollider : public Collider {
public:
    float radius = 0.35f;
    float height = 1.8f;

    static void Describe(TypeBuilder<CapsuleCollider>& type);

    ColliderShape Shape() const override;
};

}  // namespace furrow
