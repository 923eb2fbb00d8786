#pragma once

#include <array>
#include <memory>

#include "desktop/render/gl_program.h"
#include "platform/render/material.h"

namespace furrow {

// The scene's mesh programs, one per surface look: a texture pattern, with or without the sun's
// highlight. Each is compiled the first time a surface of its look is drawn, so a scene pays only
// for the looks it shows. Needs a current OpenGL 3.3 core context for its whole life.
class MeshPrograms {
public:
    static constexpr int kTextureKindCount = static_cast<int>(TextureKind::Sand) + 1;
    static constexpr int kLookCount = kTextureKindCount * 2;

    // The look of a surface; a texture kind out of range shows plain.
    static int Look(int textureKind, bool glossy);

    GlProgram& For(int look);
    // The contact shadow program, drawn with the mesh vertex shader.
    GlProgram& Shadow();

private:
    std::array<std::unique_ptr<GlProgram>, kLookCount> programs_;
    std::unique_ptr<GlProgram> shadow_;
};

}  // namespace furrow
