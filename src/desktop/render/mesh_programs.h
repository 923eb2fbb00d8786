#pragma once

#include <array>
#include <memory>

#include "desktop/render/gl_program.h"
#include "platform/render/material.h"

namespace furrow {

// The scene pass's programs: one per surface look (a texture pattern, with or without the sun's
// highlight) and kind of shape (flat or not), the contact shadow and the sky. Each is compiled the first time something drawn
// needs it, so a scene pays only for the looks it shows and a screen of menus for none. Needs a
// current OpenGL 3.3 core context for its whole life.
class MeshPrograms {
public:
    static constexpr int kTextureKindCount = static_cast<int>(TextureKind::Sand) + 1;
    static constexpr int kLookCount = kTextureKindCount * 2;

    // The look of a surface; a texture kind out of range shows plain.
    static int Look(int textureKind, bool glossy);

    // The program of a look; `flat` for the flat shapes (plane, disc), which face one way all over
    // and never darken towards the ground: their normal comes from the vertex shader as it is.
    GlProgram& For(int look, bool flat);
    // The contact shadow program, drawn with the mesh vertex shader.
    GlProgram& Shadow();
    GlProgram& Sky();

private:
    // Curved and boxy shapes first, then the flat ones.
    std::array<std::unique_ptr<GlProgram>, kLookCount * 2> programs_;
    std::unique_ptr<GlProgram> shadow_;
    std::unique_ptr<GlProgram> sky_;
};

}  // namespace furrow
