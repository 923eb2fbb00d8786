#include "desktop/render/frame_renderer.h"

#include <algorithm>

#include "desktop/render/frame_signature.h"

namespace furrow {

void FrameRenderer::SetRenderScalePercent(int percent) {
    renderScalePercent_ = std::clamp(percent, kMinRenderScalePercent, 100);
}

void FrameRenderer::Render(Scene& scene, const InputState* input, int width, int height, double seconds) {
    drawnSignature_ = Prepare(scene, input, width, height, seconds);
    Draw(width, height);
}

bool FrameRenderer::RenderIfChanged(Scene& scene, const InputState* input, int width, int height,
                                    double seconds, double realSeconds) {
    const std::uint64_t signature = Prepare(scene, input, width, height, seconds);
    if (signature == drawnSignature_ && realSeconds - drawnAt_ < kRedrawSeconds) {
        return false;
    }
    drawnSignature_ = signature;
    drawnAt_ = realSeconds;
    Draw(width, height);
    return true;
}

std::uint64_t FrameRenderer::Prepare(Scene& scene, const InputState* input, int width, int height,
                                     double seconds) {
    const int sceneWidth = std::max(1, width * renderScalePercent_ / 100);
    const int sceneHeight = std::max(1, height * renderScalePercent_ / 100);
    FrameSignature signature;
    signature.AddValue(scene_.Prepare(scene, sceneWidth, sceneHeight, seconds));
    signature.AddValue(ui_.Prepare(scene, input, width, height));
    signature.AddValue(renderScalePercent_);
    return signature.Value();
}

void FrameRenderer::Draw(int width, int height) {
    if (renderScalePercent_ >= 100) {
        offscreen_.reset();
        scene_.Draw();
    } else {
        if (!offscreen_) {
            offscreen_ = std::make_unique<OffscreenTarget>();
        }
        offscreen_->Bind(std::max(1, width * renderScalePercent_ / 100),
                         std::max(1, height * renderScalePercent_ / 100));
        scene_.Draw();
        offscreen_->PresentTo(width, height);
    }
    ui_.Draw();
}

}  // namespace furrow
