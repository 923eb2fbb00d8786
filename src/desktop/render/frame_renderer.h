#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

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
    // What a software renderer draws the 3D view at unless told otherwise: 45 % of the pixels,
    // where every pixel costs processor time.
    static constexpr int kSoftwareRenderScalePercent = 67;

    // `fonts`: see UiRenderer.
    explicit FrameRenderer(Log& log, std::unique_ptr<FontLibrary> fonts = nullptr) : ui_(log, std::move(fonts)) {}

    // The 3D view is drawn at this share of the window's pixels per side (25 .. 100) and stretched
    // over the window; the canvases stay at full resolution, so text stays sharp. For software
    // renderers, where every pixel costs processor time.
    void SetRenderScalePercent(int percent);
    int RenderScalePercent() const { return renderScalePercent_; }
    // The command line's scale, else the stored setting's, else kSoftwareRenderScalePercent on a
    // software renderer and 100 on a graphics card.
    static int ChooseRenderScalePercent(std::optional<int> commandLine, std::optional<int> stored,
                                        bool softwareRenderer);
    // Whether the driver's GL_RENDERER names one of Mesa's software renderers.
    static bool IsSoftwareRenderer(std::string_view rendererName);

    // A frame unchanged this long is drawn again all the same (a window that lost its picture gets
    // it back), seconds of real time.
    static constexpr double kRedrawSeconds = 1;

    // `input` (may be null) shows held buttons; `seconds` of game time move the water.
    void Render(Scene& scene, const InputState* input, int width, int height, double seconds);
    // Draws the frame only when it would differ from the last one drawn (anything moved, turned,
    // changed colour, text or shape, a button is held, the focus moved, the water runs), or when
    // that one is kRedrawSeconds old at `realSeconds`. True when it drew: then the frame needs
    // presenting, else the window still shows it.
    bool RenderIfChanged(Scene& scene, const InputState* input, int width, int height, double seconds,
                         double realSeconds);

    const SceneRenderer& ScenePass() const { return scene_; }
    const UiRenderer& UiPass() const { return ui_; }

private:
    std::uint64_t Prepare(Scene& scene, const InputState* input, int width, int height, double seconds);
    void Draw(int width, int height);

    SceneRenderer scene_;
    UiRenderer ui_;
    int renderScalePercent_ = 100;
    // Whether the frame last prepared shows its 3D pass; and its scale, 100 when that is sky alone.
    bool drawsScene_ = true;
    int framePercent_ = 100;
    // The 3D view with its depth buffer whenever meshes show: the window has none.
    std::unique_ptr<OffscreenTarget> offscreen_;
    std::optional<std::uint64_t> drawnSignature_;
    double drawnAt_ = 0;
};

}  // namespace furrow
