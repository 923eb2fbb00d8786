#pragma once

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// The sun: a directional light shining along its object's forward (-z), plus the ambient light of
// the sky. The first live light of the scene is used; without one the renderer uses a midday sun.
class Light : public Component {
public:
    Color color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;
    Color ambientColor{0.55f, 0.62f, 0.75f, 1};
    float ambientIntensity = 0.55f;

    static void Describe(TypeBuilder<Light>& type);

    // Unit vector the light travels along.
    Vec3 Direction() const;
};

}  // namespace furrow
