#pragma once

#include <memory>

#include "desktop/render/offscreen_target.h"
#include "desktop/render/scene_renderer.h"
#include "desktop/ui/ui_renderer.h"

namespace furrow {

class InputState;
class Log;
class Scene;

// Draws one whole frame of a scene: the 3D pass from its active camera, then its canvases over
// it. Needs a current OpenGL 3.3 core context for its whole life.
class FrameRenderer {
public:
    static constexpr int kMinRenderScalePercent = 25;

    explicit FrameRenderer(Log& log) : ui_(log) {}

    // The 3D view is drawn at this share of the window's pixels per side (25 .. 100) and stretched
    // over the window; the canvases stay at full resolution, so text stays sharp. For software
    // renderers, where every pixel costs processor time.
    void SetRenderScalePercent(int percent);
    int RenderScalePercent() const { return renderScalePercent_; }

    // `input` (may be null) shows held buttons; `seconds` of real time drive animated textures.
    void Render(Scene& scene, const InputState* input, int width, int height, double seconds);

    const SceneRenderer& ScenePass() const { return scene_; }
    const UiRenderer& UiPass() const { return ui_; }

private:
    SceneRenderer scene_;
    UiRenderer ui_;
    int renderScalePercent_ = 100;
    std::unique_ptr<OffscreenTarget> offscreen_;
};

}  // namespace furrow
