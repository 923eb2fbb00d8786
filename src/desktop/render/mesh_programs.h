#pragma once

#include <array>
#include <memory>

#include "desktop/render/gl_program.h"
#include "platform/render/material.h"

namespace furrow {

// The scene pass's programs: one per surface look (a texture pattern, with or without the sun's
// highlight), the contact shadow and the sky. Each is compiled the first time something drawn
// needs it, so a scene pays only for the looks it shows and a screen of menus for none. Needs a
// current OpenGL 3.3 core context for its whole life.
class MeshPrograms {
public:
    static constexpr int kTextureKindCount = static_cast<int>(TextureKind::Sand) + 1;
    static constexpr int kLookCount = kTextureKindCount * 2;

    // The look of a surface; a texture kind out of range shows plain.
    static int Look(int textureKind, bool glossy);

    GlProgram& For(int look);
    // The contact shadow program, drawn with the mesh vertex shader.
    GlProgram& Shadow();
    GlProgram& Sky();

private:
    std::array<std::unique_ptr<GlProgram>, kLookCount> programs_;
    std::unique_ptr<GlProgram> shadow_;
    std::unique_ptr<GlProgram> sky_;
};

}  // namespace furrow
