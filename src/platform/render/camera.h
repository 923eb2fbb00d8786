#pragma once

#include <glm/mat4x4.hpp>

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// A perspective view from its object, looking along the object's forward (-z). Of the live cameras
// the one with the highest `depth` is drawn (the first one in the tree on a tie).
class Camera : public Component {
public:
    // Vertical field of view in degrees.
    float fieldOfView = 60;
    // Clip planes in metres.
    float nearClip = 0.1f;
    float farClip = 600;
    float depth = 0;
    // Sky gradient: straight up, and at the horizon (where distant objects fade into it too).
    Color skyTopColor{0.25f, 0.52f, 0.90f, 1};
    Color skyHorizonColor{0.78f, 0.89f, 0.98f, 1};

    static void Describe(TypeBuilder<Camera>& type);

    glm::mat4 ViewMatrix() const;
    // `aspect` is width / height of the viewport.
    glm::mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace furrow
