#pragma once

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
    explicit FrameRenderer(Log& log) : ui_(log) {}

    // `input` (may be null) shows held buttons; `seconds` of real time drive animated textures.
    void Render(Scene& scene, const InputState* input, int width, int height, double seconds) {
        scene_.Render(scene, width, height, seconds);
        ui_.Render(scene, input, width, height);
    }

    const SceneRenderer& ScenePass() const { return scene_; }
    const UiRenderer& UiPass() const { return ui_; }

private:
    SceneRenderer scene_;
    UiRenderer ui_;
};

}  // namespace furrow
