#include "desktop/render/frame_renderer.h"

#include <algorithm>

namespace furrow {

void FrameRenderer::SetRenderScalePercent(int percent) {
    renderScalePercent_ = std::clamp(percent, kMinRenderScalePercent, 100);
}

void FrameRenderer::Render(Scene& scene, const InputState* input, int width, int height, double seconds) {
    if (renderScalePercent_ >= 100) {
        offscreen_.reset();
        scene_.Render(scene, width, height, seconds);
    } else {
        if (!offscreen_) {
            offscreen_ = std::make_unique<OffscreenTarget>();
        }
        const int sceneWidth = std::max(1, width * renderScalePercent_ / 100);
        const int sceneHeight = std::max(1, height * renderScalePercent_ / 100);
        offscreen_->Bind(sceneWidth, sceneHeight);
        scene_.Render(scene, sceneWidth, sceneHeight, seconds);
        offscreen_->PresentTo(width, height);
    }
    ui_.Render(scene, input, width, height);
}

}  // namespace furrow
