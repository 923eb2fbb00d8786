#pragma once

#include <epoxy/gl.h>

#include "desktop/render/gl_program.h"

namespace furrow {

// A colour + depth framebuffer to draw the 3D view into at a lower resolution than the window;
// its picture is then stretched over the window with bilinear filtering. Needs a current OpenGL
// 3.3 core context for its whole life.
class OffscreenTarget {
public:
    OffscreenTarget();
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Binds it for drawing, `width` x `height` pixels (storage is remade when the size changes).
    void Bind(int width, int height);
    // Stretches its picture over the window's `width` x `height` pixels (the window bound, depth
    // test, blending and face culling off).
    void PresentTo(int width, int height) const;

private:
    GLuint framebuffer_ = 0;
    // A texture rather than a renderbuffer, so that the stretch can sample it.
    GLuint color_ = 0;
    GLuint depth_ = 0;
    GLuint vertexArray_ = 0;
    GlProgram stretch_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace furrow
