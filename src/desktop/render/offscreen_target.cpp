/*
 * Gives the 3D view a framebuffer with depth and then copies its colour to the window. A frame
 * calls Bind, draws, and calls PresentTo, which samples the texture just drawn. Storage is made on
 * the first Bind and remade only when the size changes, and the filter last set is remembered to
 * spare repeated texture calls.
 */
#include "desktop/render/offscreen_target.h"

#include <stdexcept>
#include <string>

#include "desktop/render/scene_shaders.h"

namespace furrow {

OffscreenTarget::OffscreenTarget()
    : stretch_("stretch", scene_shaders::kStretchVertex, scene_shaders::kStretchFragment) {
    glGenFramebuffers(1, &framebuffer_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glGenVertexArrays(1, &vertexArray_);
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &color_);
    glDeleteFramebuffers(1, &framebuffer_);
}

void OffscreenTarget::Bind(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The attachments still fit, so binding alone is enough; old contents stay until the caller
    // clears or draws over them.
    if (width == width_ && height == height_) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them this texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        throw std::runtime_error("[render] no offscreen framebuffer of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels");
    }
    // The size is recorded only once the framebuffer is complete, so after a throw the next Bind
    // at that size does not take the early return.
    width_ = width;
    height_ = height;
    filter_ = 0;
}

void OffscreenTarget::PresentTo(int width, int height) {
    // The window must be bound before sampling: reading a texture while drawing into it is
    // undefined.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    stretch_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // At the window's own size the picture is copied pixel for pixel, which llvmpipe does as a
    // plain copy.
    const GLint filter = width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR;
    // Filters are nonzero, so the 0 left by Bind always leads to a fresh setting here.
    if (filter != filter_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        filter_ = filter;
    }
    glUniform1i(stretch_.Uniform("uPicture"), 0);
    // No vertex attributes are set up for the six vertices, but a core context still refuses to
    // draw without a vertex array bound.
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace furrow
