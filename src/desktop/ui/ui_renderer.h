#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "desktop/render/gl_program.h"
#include "desktop/ui/font_library.h"
#include "desktop/ui/text_block_cache.h"
#include "platform/math_types.h"
#include "platform/ui/screen_rect.h"

namespace furrow {

class FontAtlas;
class InputState;
class Log;
class Scene;
class SceneObject;
class Selectable;

// The second pass of a frame: every live canvas of the scene, in sort order, each drawn in
// hierarchy order (parents below children). Images are rounded panels ("square", "circle" and
// "ring" sprites change the outline) with horizontal, vertical and radial fills; sliders draw their
// track and fill; buttons darken while a finger holds them and grey out when not interactable;
// toggles without their own graphics draw a switch; scroll views clip their content; labels draw
// rich text; the control that has the keyboard and controller focus (UiInputSystem) wears a ring. Needs a
// current OpenGL 3.3 core context for its whole life.
class UiRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int quads = 0;
    };

    // `fonts` read (and maybe baked) before the window had a context, else null: the fonts are
    // read here. A font folder without DejaVu Sans is logged and labels are then not drawn.
    explicit UiRenderer(Log& log, std::unique_ptr<FontLibrary> fonts = nullptr);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Over whatever is in the bound framebuffer of `width` x `height` pixels. `input` (may be null)
    // shows which buttons are held. The same as Prepare, then Draw.
    void Render(const Scene& scene, const InputState* input, int width, int height);
    // Lays the canvases out into vertices without drawing; returns a digest of them that equals the
    // last one when the picture would be the same.
    std::uint64_t Prepare(const Scene& scene, const InputState* input, int width, int height);
    // Draws what the last Prepare laid out, in one upload.
    void Draw();
    // Whether the last Prepare laid out an opaque rectangle over the whole screen, so that nothing
    // drawn before the UI pass can show. Draw paints the last such rectangle by clearing the
    // screen to its colour and draws only what was laid out after it.
    bool CoversScreen() const { return backdrop_.has_value(); }
    const Stats& LastStats() const { return stats_; }

private:
    struct Vertex {
        float x, y;
        float localX, localY;
        float r, g, b, a;
        float halfWidth, halfHeight, radius, mode;
        float fill, counterClockwise, radial, ring;
    };
    // What a run of vertices draws, each with its own program (compiled when first drawn).
    enum class Ink { Shape, RadialShape, Glyph };
    static constexpr int kInkCount = 3;
    // Vertices drawn with one program, one texture and one clip rectangle.
    struct Run {
        Ink ink = Ink::Shape;
        GLuint texture = 0;
        ScreenRect clip;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    struct Shape {
        float radius = 0;
        float fill = 1;
        bool counterClockwise = false;
        bool radial = false;
        float ring = 0;
    };

    void DrawObject(const SceneObject& object, const ScreenRect& rect, const ScreenRect& clip, Color tint);
    void DrawImage(const SceneObject& object, const ScreenRect& pixels, Color tint);
    void DrawSlider(const SceneObject& object, const ScreenRect& pixels, Color tint);
    void DrawLabel(const SceneObject& object, const ScreenRect& pixels, Color tint);
    void DrawToggleSwitch(bool on, const ScreenRect& pixels, Color tint);
    void DrawFocusRing(const SceneObject& object, const ScreenRect& pixels);
    void AddRect(const ScreenRect& rect, Color color, const Shape& shape);
    void AddGlyph(const FontAtlas& atlas, const ScreenRect& rect, float s0, float t0, float s1, float t1,
                  Color color);
    void SetClip(const ScreenRect& clip);
    void UseInk(Ink ink);
    void UseTexture(GLuint texture);
    GlProgram& ProgramFor(Ink ink);
    GLuint TextureFor(const FontAtlas& atlas);
    // Closes the run of vertices since the last texture or clip change.
    void EndRun();

    Log& log_;
    std::unique_ptr<FontLibrary> fonts_;
    std::array<std::unique_ptr<GlProgram>, kInkCount> programs_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint blankTexture_ = 0;
    std::unordered_map<const FontAtlas*, GLuint> textures_;
    TextBlockCache texts_;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::size_t runStart_ = 0;
    Ink currentInk_ = Ink::Shape;
    GLuint currentTexture_ = 0;
    ScreenRect currentClip_;
    // The area of the canvas being drawn, pixels.
    ScreenRect canvasPixels_;
    std::vector<const Selectable*> held_;
    const Selectable* focused_ = nullptr;
    Vec2 screen_{0, 0};
    float scale_ = 1;
    std::optional<Color> backdrop_;
    Stats stats_;
};

}  // namespace furrow
