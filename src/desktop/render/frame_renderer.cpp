#include "desktop/render/frame_renderer.h"

#include <algorithm>

#include "desktop/render/frame_signature.h"

namespace furrow {

namespace {

int Scaled(int pixels, int percent) {
    return std::max(1, pixels * percent / 100);
}

}  // namespace

void FrameRenderer::SetRenderScalePercent(int percent) {
    renderScalePercent_ = std::clamp(percent, kMinRenderScalePercent, 100);
}

int FrameRenderer::ChooseRenderScalePercent(std::optional<int> commandLine, std::optional<int> stored,
                                            bool softwareRenderer) {
    const int chosen = commandLine.value_or(stored.value_or(softwareRenderer ? kSoftwareRenderScalePercent : 100));
    return std::clamp(chosen, kMinRenderScalePercent, 100);
}

bool FrameRenderer::IsSoftwareRenderer(std::string_view rendererName) {
    for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
        if (rendererName.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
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
    FrameSignature signature;
    signature.AddValue(ui_.Prepare(scene, input, width, height));
    // Under a screen-filling backdrop the 3D pass cannot show: neither it nor its programs are
    // needed (the first screen of a start is such a menu).
    drawsScene_ = !ui_.CoversScreen();
    signature.AddValue(drawsScene_);
    if (!drawsScene_) {
        return signature.Value();
    }
    framePercent_ = renderScalePercent_;
    std::uint64_t sceneSignature =
        scene_.Prepare(scene, Scaled(width, framePercent_), Scaled(height, framePercent_), seconds);
    if (framePercent_ < 100 && !scene_.DrawsMeshes()) {
        // A sky alone is cheap at full size and needs no second framebuffer (memory) nor the
        // stretch program (a compile before the first frame of a menu).
        framePercent_ = 100;
        sceneSignature = scene_.Prepare(scene, width, height, seconds);
    }
    signature.AddValue(sceneSignature);
    signature.AddValue(framePercent_);
    return signature.Value();
}

void FrameRenderer::Draw(int width, int height) {
    if (!drawsScene_) {
        // The UI pass clears the window to its backdrop.
        offscreen_.reset();
    } else if (!scene_.DrawsMeshes()) {
        // The sky alone needs no depth buffer, so it goes straight into the window.
        offscreen_.reset();
        scene_.Draw();
    } else {
        if (!offscreen_) {
            offscreen_ = std::make_unique<OffscreenTarget>();
        }
        offscreen_->Bind(Scaled(width, framePercent_), Scaled(height, framePercent_));
        scene_.Draw();
        offscreen_->PresentTo(width, height);
    }
    ui_.Draw();
}

}  // namespace furrow
