#pragma once

#include "platform/physics/collider.h"

namespace furrow {

// A box, `size` metres along the object's local axes (scaled by the object's scale).
class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    static void Describe(TypeBuilder<BoxCollider>& type);

    ColliderShape Shape() const override;
};

}  // namespace furrow
