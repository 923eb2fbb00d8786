#pragma once

#include "platform/physics/collider.h"

namespace furrow {

// The farmland: an infinite static plane through the object's origin, facing the object's up
// axis. Always static, also below a Rigidbody.
class GroundCollider : public Collider {
public:
    static void Describe(TypeBuilder<GroundCollider>& type);

    ColliderShape Shape() const override;
};

}  // namespace furrow
