#pragma once

#include <epoxy/gl.h>

#include "desktop/render/gl_program.h"

namespace furrow {

// A colour + depth framebuffer to draw the 3D view into, at the window's resolution or a lower
// one; its picture is then put over the window, stretched with bilinear filtering when smaller.
// The window itself has no depth buffer. Needs a current OpenGL 3.3 core context for its whole
// life.
class OffscreenTarget {
public:
    OffscreenTarget();
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Binds it for drawing, `width` x `height` pixels (storage is remade when the size changes).
    void Bind(int width, int height);
    // Puts its picture over the window's `width` x `height` pixels (the window bound, depth test,
    // blending and face culling off).
    void PresentTo(int width, int height);

private:
    GLuint framebuffer_ = 0;
    // A texture rather than a renderbuffer, so that the stretch can sample it.
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint vertexArray_ = 0;
    GlProgram stretch_;
    int width_ = 0;
    int height_ = 0;
    // The picture's filter as last set (0: not yet for this storage).
    GLint filter_ = 0;
};

}  // namespace furrow
