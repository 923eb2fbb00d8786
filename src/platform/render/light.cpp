/*
 * Registers the light's fields by name and takes its direction from the owning object, so turning
 * the object turns the light.
 */
#include "platform/render/light.h"

#include "platform/scene_object.h"

namespace furrow {

void Light::Describe(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("ambientColor", &Light::ambientColor);
    type.Field("ambientIntensity", &Light::ambientIntensity);
}

Vec3 Light::Direction() const { return Object().Forward(); }

}  // namespace furrow
