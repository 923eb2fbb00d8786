#include "platform/platform_types.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/type_registry.h"

namespace furrow {

void RegisterPlatformTypes(TypeRegistry& registry) {
    // One line per engine component type, grouped by folder.
    registry.Add<AudioListener>();
    registry.Add<AudioSource>();

    registry.Add<Camera>();
    registry.Add<Light>();
    registry.Add<MeshRenderer>();
    registry.Add<ParticleEffect>();
}

}  // namespace furrow
