/*
 * Builds shader programs on demand and keeps them. Look packs a texture kind and gloss into one
 * number, which For unpacks to choose the cache slot and the defines that specialise the shared
 * mesh sources. A program that fails to build throws out of the getter and leaves its slot empty,
 * so the next request tries again.
 */
#include "desktop/render/mesh_programs.h"

#include <string>

#include "desktop/render/scene_shaders.h"

namespace furrow {

namespace {

// The #version line has to come before the defines, so the body cannot carry its own.
std::string WithDefines(const char* body, int pattern, bool glossy, bool flat) {
    return "#version 330 core\n#define PATTERN " + std::to_string(pattern) + "\n#define GLOSSY " +
           (glossy ? "1" : "0") + "\n#define FLAT " + (flat ? "1" : "0") + "\n" + body;
}

}  // namespace

// Kind 3 with gloss gives 3 * 2 + 1 = 7; For gets back 7 / 2 = 3 and the odd remainder as gloss.
int MeshPrograms::Look(int textureKind, bool glossy) {
    const int kind = textureKind >= 0 && textureKind < kTextureKindCount ? textureKind : 0;
    return kind * 2 + (glossy ? 1 : 0);
}

GlProgram& MeshPrograms::For(int look, bool flat) {
    if (look < 0 || look >= kLookCount) {
        look = 0;
    }
    auto& program = programs_[static_cast<std::size_t>(look + (flat ? kLookCount : 0))];
    if (!program) {
        const int pattern = look / 2;
        const bool glossy = look % 2 != 0;
        const std::string vertex = WithDefines(scene_shaders::kMeshVertex, pattern, glossy, flat);
        const std::string fragment = WithDefines(scene_shaders::kMeshFragment, pattern, glossy, flat);
        program = std::make_unique<GlProgram>(
            "mesh " + std::to_string(pattern) + (glossy ? " glossy" : "") + (flat ? " flat" : ""), vertex.c_str(),
            fragment.c_str());
    }
    return *program;
}

GlProgram& MeshPrograms::Shadow() {
    if (!shadow_) {
        // Only the vertex source takes defines here; the fragment source is compiled as it stands.
        const std::string vertex = WithDefines(scene_shaders::kMeshVertex, 0, false, true);
        shadow_ = std::make_unique<GlProgram>("shadow", vertex.c_str(), scene_shaders::kShadowFragment);
    }
    return *shadow_;
}

GlProgram& MeshPrograms::Sky() {
    if (!sky_) {
        sky_ = std::make_unique<GlProgram>("sky", scene_shaders::kSkyVertex, scene_shaders::kSkyFragment);
    }
    return *sky_;
}

}  // namespace furrow
