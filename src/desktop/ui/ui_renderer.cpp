/*
 * Draws a scene's canvases with OpenGL in two steps. Prepare walks the object tree and collects
 * vertices in `vertices_`, cut into runs that share a program, a texture and a clip; Draw uploads
 * them and issues one draw call a run. The Draw... helpers for controls reduce to AddRect and
 * AddGlyph, and the setters for ink, texture and clip close the current run before changing the
 * state it is recorded with. The GL context must be current throughout, since Prepare can upload
 * atlas textures.
 */
#include "desktop/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "desktop/render/frame_signature.h"
#include "desktop/ui/canvas_walk.h"
#include "desktop/ui/font_atlas.h"
#include "desktop/ui/font_library.h"
#include "desktop/ui/ui_shaders.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_raycaster.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

namespace {

// Corner radius of plain panels and buttons, canvas units.
constexpr float kCornerRadius = 10;
// Quads round a circular ring.
constexpr int kRingSegments = 32;
// Multiplies red, green and blue of a held control; its alpha stays as it is.
constexpr float kPressedShade = 0.78f;
// The focus ring: a bright band this far outside the control, with a dark edge so that it shows
// on light and dark backgrounds alike, canvas units.
constexpr float kFocusGap = 4;
constexpr float kFocusWidth = 4;
constexpr float kFocusEdge = 2;
constexpr Color kFocusColor{1.0f, 0.84f, 0.2f, 1};
constexpr Color kFocusEdgeColor{0.1f, 0.08f, 0.02f, 0.85f};

// Of the texture bound to GL_TEXTURE_2D.
void SampleLikeAnAtlas() {
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps: without this
    // line the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// With a buffer bound, glVertexAttribPointer takes a byte offset in the form of a pointer.
const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes));
}

bool Covers(const ScreenRect& outer, const ScreenRect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.Right() >= inner.Right() &&
           outer.Bottom() >= inner.Bottom();
}

// Alpha is multiplied too, so a translucent tint fades whatever is drawn with it.
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

UiRenderer::UiRenderer(Log& log, std::unique_ptr<FontLibrary> fonts) : log_(log), fonts_(std::move(fonts)) {
    // Without fonts the rest of the UI still draws: `fonts_` stays null and DrawLabel returns
    // early.
    if (!fonts_) {
        try {
            fonts_ = std::make_unique<FontLibrary>();
        } catch (const std::exception& error) {
            log_.Error(std::string(error.what()) + "; texts are not drawn");
        }
    }
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    constexpr auto kStride = static_cast<GLsizei>(sizeof(Vertex));
    // Attribute locations 0 to 4: position, local or atlas coordinates, colour, and two groups of
    // shape parameters. That makes 2 + 2 + 4 + 4 + 4 = 16 floats, and the members of a group have
    // to lie next to each other in Vertex.
    const std::size_t offsets[] = {offsetof(Vertex, x), offsetof(Vertex, localX), offsetof(Vertex, r),
                                   offsetof(Vertex, halfWidth), offsetof(Vertex, fill)};
    const GLint sizes[] = {2, 2, 4, 4, 4};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, kStride, Offset(offsets[i]));
    }
    glBindVertexArray(0);
    // Sampled like an atlas (filtering, edges, a height that is no power of two like a trimmed
    // atlas's): llvmpipe compiles the UI program once for every different sampler and texture
    // shape it is drawn with, and each compile delays the frame that first needs it.
    const std::uint8_t white[3] = {255, 255, 255};
    glGenTextures(1, &blankTexture_);
    // Rows are one byte wide. At the default alignment of 4 GL would step 4 bytes a row and read
    // up to byte 9 of an array of 3.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, blankTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 3, 0, GL_RED, GL_UNSIGNED_BYTE, white);
    SampleLikeAnAtlas();
}

UiRenderer::~UiRenderer() {
    for (const auto& [atlas, texture] : textures_) {
        glDeleteTextures(1, &texture);
    }
    glDeleteTextures(1, &blankTexture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiRenderer::Render(const Scene& scene, const InputState* input, int width, int height) {
    Prepare(scene, input, width, height);
    Draw();
}

// Rebuilds the frame's geometry from nothing and returns a value summing up what Draw would paint,
// so equal frames give equal values. Draw reads the members filled here and has to come after it.
std::uint64_t UiRenderer::Prepare(const Scene& scene, const InputState* input, int width, int height) {
    stats_ = {};
    backdrop_.reset();
    vertices_.clear();
    runs_.clear();
    runStart_ = 0;
    screen_ = {static_cast<float>(width), static_cast<float>(height)};
    const std::vector<const Canvas*> canvases = CanvasesInDrawOrder(scene);

    const UiInputSystem* uiInput = scene.GetEngine().FindSystem<UiInputSystem>();
    focused_ = uiInput != nullptr ? uiInput->Focused() : nullptr;
    // A button shows as held while a finger that went down on it is still over it.
    held_.clear();
    if (input != nullptr && !canvases.empty()) {
        for (const Touch& touch : input->Touches()) {
            // Two hit tests per finger, one where it is and one where it went down, and both must
            // find the same control. Sliding off a button releases its look, and sliding onto one
            // from elsewhere does not press it.
            const UiHit now = UiRaycaster::HitTest(scene, touch.position, screen_);
            if (now.selectable != nullptr &&
                UiRaycaster::HitTest(scene, touch.startPosition, screen_).selectable == now.selectable) {
                held_.push_back(now.selectable);
            }
        }
    }

    // The state the first run would be recorded with; the blank texture stands in until a glyph
    // asks for an atlas.
    currentInk_ = Ink::Shape;
    currentTexture_ = blankTexture_;
    const ScreenRect full{0, 0, screen_.x, screen_.y};
    currentClip_ = full;
    for (const Canvas* canvas : canvases) {
        scale_ = canvas->ScaleFor(screen_);
        // RectFor answers in canvas units and the scale makes pixels of them. DrawObject likewise
        // takes its rect in canvas units but its clip in pixels.
        canvasPixels_ = canvas->RectFor(screen_).Scaled(scale_);
        DrawObject(canvas->Object(), canvas->RectFor(screen_), full, {1, 1, 1, 1});
    }
    // Closes the last run; vertices added since the previous state change would otherwise not be
    // drawn.
    EndRun();
    texts_.EndFrame();

    FrameSignature signature;
    signature.Add(std::span<const Vertex>(vertices_));
    // `first` is left out because runs follow each other without gaps, so the counts already
    // determine it.
    for (const Run& run : runs_) {
        signature.AddValue(run.ink);
        signature.AddValue(run.texture);
        signature.AddValue(run.clip);
        signature.AddValue(run.count);
    }
    signature.AddValue(screen_);
    // Tells a frame without a backdrop from one whose backdrop equals a default Color.
    signature.AddValue(backdrop_.has_value());
    signature.AddValue(backdrop_.value_or(Color{}));
    return signature.Value();
}

void UiRenderer::Draw() {
    glViewport(0, 0, static_cast<GLsizei>(screen_.x), static_cast<GLsizei>(screen_.y));
    // Has to come before the scissor test is enabled, since scissoring limits glClear as well.
    // Without a backdrop nothing is cleared and the UI blends over what the framebuffer holds.
    if (backdrop_) {
        glClearColor(backdrop_->r, backdrop_->g, backdrop_->b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (runs_.empty()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours are not premultiplied: alpha weights the source here.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    const GlProgram* used = nullptr;
    // Runs are drawn in the order they were collected, later ones over earlier ones. In a window
    // 720 high, a clip from y 100 with height 200 ends at 300, so its scissor box starts at 720 -
    // 300 = 420. Negative sizes become 0 because glScissor rejects them.
    for (const Run& run : runs_) {
        GlProgram& program = ProgramFor(run.ink);
        // Uniforms belong to a program, so they are set when the program changes and not for each
        // run.
        if (&program != used) {
            program.Use();
            glUniform2f(program.Uniform("uScreen"), screen_.x, screen_.y);
            glUniform1i(program.Uniform("uAtlas"), 0);
            used = &program;
        }
        glBindTexture(GL_TEXTURE_2D, run.texture);
        // GL counts scissor rows from the bottom.
        glScissor(static_cast<GLint>(run.clip.x), static_cast<GLint>(screen_.y - run.clip.Bottom()),
                  static_cast<GLsizei>(std::max(0.0f, run.clip.width)),
                  static_cast<GLsizei>(std::max(0.0f, run.clip.height)));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++stats_.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draws an object, then its children over it, then its focus ring over both. `tint` is passed by
// value: a disabled or held control shades its whole subtree and leaves its siblings alone.
void UiRenderer::DrawObject(const SceneObject& object, const ScreenRect& rect, const ScreenRect& clip,
                            Color tint) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const ScreenRect pixels = rect.Scaled(scale_);
    if (const Selectable* selectable = Live<Selectable>(object)) {
        if (!selectable->interactable) {
            tint = Multiply(tint, {0.62f, 0.62f, 0.62f, 0.75f});
        } else if (std::find(held_.begin(), held_.end(), selectable) != held_.end()) {
            tint = Multiply(tint, {kPressedShade, kPressedShade, kPressedShade, 1});
        }
    }
    SetClip(clip);
    DrawImage(object, pixels, tint);
    DrawSlider(object, pixels, tint);
    // The built-in switch is for a toggle that has neither a checkmark nor an image of its own.
    if (const Toggle* toggle = Live<Toggle>(object);
        toggle != nullptr && !toggle->checkmark && Live<Image>(object) == nullptr) {
        DrawToggleSwitch(toggle->IsOn(), pixels, tint);
    }
    DrawLabel(object, pixels, tint);

    // A scroll view clips its children to its box, within the clip it was given; its own image is
    // not cut by the new one. A child without a UiRect takes its parent's rect.
    const ScreenRect childClip = Live<ScrollView>(object) != nullptr ? clip.Intersect(pixels) : clip;
    for (int i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
        const UiRect* layout = child.GetComponent<UiRect>();
        DrawObject(child, layout != nullptr ? layout->LayoutIn(rect) : rect, childClip, tint);
    }
    if (focused_ != nullptr && &focused_->Object() == &object) {
        // The children may have left another clip behind. The object's own clip is used, so a
        // scroll view's ring, which lies outside its box, is not cut off by the clip for its
        // children.
        SetClip(clip);
        DrawFocusRing(object, pixels);
    }
}

void UiRenderer::DrawFocusRing(const SceneObject& object, const ScreenRect& pixels) {
    const float gap = kFocusGap * scale_;
    const float width = kFocusWidth * scale_;
    const float edge = kFocusEdge * scale_;
    // The ring follows the control's outline: square, round or with the panels' corners.
    const Image* image = Live<Image>(object);
    const std::string sprite = image != nullptr ? image->sprite : std::string();
    const float round = std::min(pixels.width, pixels.height) / 2;
    const float corner = sprite == "square"                       ? 0
                         : sprite == "circle" || sprite == "ring" ? round
                                                                  : std::min(kCornerRadius * scale_, round);
    Shape shape;
    // At scale 1 the dark ring reaches 4 + 4 + 2 = 10 pixels out and is 2 + 4 + 2 = 8 thick. The
    // bright one drawn over it reaches 8 out and is 4 thick, leaving 2 dark pixels on either side.
    // Each radius grows with its distance from the control, which keeps the curves concentric.
    shape.radius = corner + gap + width + edge;
    shape.ring = edge + width + edge;
    const float outside = gap + width + edge;
    AddRect({pixels.x - outside, pixels.y - outside, pixels.width + 2 * outside, pixels.height + 2 * outside},
            kFocusEdgeColor, shape);
    shape.radius -= edge;
    shape.ring = width;
    const float band = gap + width;
    AddRect({pixels.x - band, pixels.y - band, pixels.width + 2 * band, pixels.height + 2 * band},
            kFocusColor, shape);
}

void UiRenderer::DrawImage(const SceneObject& object, const ScreenRect& pixels, Color tint) {
    const Image* image = Live<Image>(object);
    if (image == nullptr) {
        return;
    }
    const Color color = Multiply(image->color, tint);
    if (color.a <= 0 || pixels.width <= 0 || pixels.height <= 0) {
        return;
    }
    Shape shape;
    const float round = std::min(pixels.width, pixels.height) / 2;
    // A backdrop over the whole canvas keeps the window's square corners.
    const bool coversCanvas = pixels.x <= canvasPixels_.x + 0.5f && pixels.y <= canvasPixels_.y + 0.5f &&
                              pixels.Right() >= canvasPixels_.Right() - 0.5f &&
                              pixels.Bottom() >= canvasPixels_.Bottom() - 0.5f;
    // Sprite names other than these get panel corners, at most half the short side. Radius 0
    // matters for a backdrop beyond its look: AddRect can turn just a square-cornered rectangle
    // into a clear.
    shape.radius = image->sprite == "square"                              ? 0
                   : image->sprite == "circle" || image->sprite == "ring" ? round
                   : coversCanvas                                         ? 0
                                  : std::min(kCornerRadius * scale_, round);
    if (image->sprite == "ring") {
        // In a box of 100 by 100, `round` is 50 and the band 14 pixels; tiny rings keep at least
        // one pixel.
        shape.ring = std::max(1.0f, round * 0.28f);
    }
    ScreenRect area = pixels;
    if (image->filled) {
        const float amount = image->FillAmount();
        if (amount <= 0) {
            return;
        }
        // The bar fills shrink the rectangle itself: 200 wide at amount 0.25 and origin 1 leaves
        // the rightmost 50 pixels. A vertical fill grows from the bottom unless the origin is 1. A
        // radial fill keeps the whole rectangle and hands the fraction on in the vertices.
        switch (image->fillMethod) {
            case FillMethod::Horizontal:
                area.width = pixels.width * amount;
                area.x = image->fillOrigin == 1 ? pixels.Right() - area.width : pixels.x;
                break;
            case FillMethod::Vertical:
                area.height = pixels.height * amount;
                area.y = image->fillOrigin == 1 ? pixels.y : pixels.Bottom() - area.height;
                break;
            case FillMethod::Radial:
                shape.radial = true;
                shape.fill = amount;
                shape.counterClockwise = image->fillOrigin == 1;
                break;
        }
        // A bar fill keeps the corners of the whole bar rather than rounding its cut edge.
        if (!shape.radial) {
            shape.radius = std::min(shape.radius, std::min(area.width, area.height) / 2);
        }
    }
    AddRect(area, color, shape);
}

void UiRenderer::DrawSlider(const SceneObject& object, const ScreenRect& pixels, Color tint) {
    const Slider* slider = Live<Slider>(object);
    if (slider == nullptr) {
        return;
    }
    Shape track;
    track.radius = std::min(pixels.width, pixels.height) / 2;
    AddRect(pixels, Multiply(slider->backgroundColor, tint), track);
    // At zero the track alone is drawn.
    const float amount = slider->NormalizedValue();
    if (amount <= 0) {
        return;
    }
    ScreenRect fill = pixels;
    switch (slider->direction) {
        case SliderDirection::LeftToRight:
            fill.width *= amount;
            break;
        case SliderDirection::RightToLeft:
            fill.width *= amount;
            fill.x = pixels.Right() - fill.width;
            break;
        // Screen y runs downwards, so growing from the bottom moves the top edge, while
        // TopToBottom just changes the height.
        case SliderDirection::BottomToTop:
            fill.height *= amount;
            fill.y = pixels.Bottom() - fill.height;
            break;
        case SliderDirection::TopToBottom:
            fill.height *= amount;
            break;
    }
    Shape bar;
    // A short fill gets smaller corners: 6 pixels wide, it has radius 3, however round the track
    // is.
    bar.radius = std::min(track.radius, std::min(fill.width, fill.height) / 2);
    AddRect(fill, Multiply(slider->fillColor, tint), bar);
}

void UiRenderer::DrawToggleSwitch(bool on, const ScreenRect& pixels, Color tint) {
    // Keeps the track at 1.8 to 1 inside the box. In 90 by 60 the height is min(60, 50) = 50,
    // centred vertically; the knob is 40 with a margin of 5, so it sits 5 from the left when off
    // and 45 when on.
    const float height = std::min(pixels.height, pixels.width / 1.8f);
    const ScreenRect track{pixels.x, pixels.Center().y - height / 2, height * 1.8f, height};
    Shape pill;
    pill.radius = height / 2;
    AddRect(track, Multiply(on ? Color{0.30f, 0.75f, 0.35f, 1} : Color{0.55f, 0.55f, 0.58f, 1}, tint), pill);
    const float knob = height * 0.8f;
    const float knobX = on ? track.Right() - height * 0.1f - knob : track.x + height * 0.1f;
    Shape circle;
    circle.radius = knob / 2;
    AddRect({knobX, track.y + height * 0.1f, knob, knob}, Multiply({1, 1, 1, 1}, tint), circle);
}

void UiRenderer::DrawLabel(const SceneObject& object, const ScreenRect& pixels, Color tint) {
    const TextLabel* label = Live<TextLabel>(object);
    if (label == nullptr || label->text.empty() || !fonts_) {
        return;
    }
    // Laid out in the label's own colours, with the tint applied to each glyph below, so pressing
    // or disabling a control does not make the cache lay its text out again.
    const TextBlock& block = texts_.Layout(*fonts_, *label, pixels, scale_);
    for (const PlacedGlyph& placed : block.glyphs) {
        const Glyph& glyph = *placed.glyph;
        const ScreenRect quad{placed.pen.x + glyph.x0, placed.pen.y + glyph.y0, glyph.x1 - glyph.x0,
                              glyph.y1 - glyph.y0};
        // Glyphs without ink, such as a no-break space, have an empty box and need no quad.
        if (quad.width > 0 && quad.height > 0) {
            AddGlyph(*placed.atlas, quad, glyph.s0, glyph.t0, glyph.s1, glyph.t1,
                     Multiply(placed.color, tint));
        }
    }
}

void UiRenderer::AddRect(const ScreenRect& rect, Color color, const Shape& shape) {
    const bool plain = shape.radius <= 0 && !shape.radial && shape.ring <= 0 && shape.fill >= 1;
    // The clip has to cover the window as well, since a clear ignores it; inside a smaller clip
    // the rectangle goes the normal way.
    if (plain && color.a >= 1 && Covers(rect, {0, 0, screen_.x, screen_.y}) &&
        Covers(currentClip_, {0, 0, screen_.x, screen_.y})) {
        // It hides everything laid out before it, and a clear paints it for a fraction of what
        // shading and blending every pixel of the window costs.
        vertices_.clear();
        runs_.clear();
        runStart_ = 0;
        backdrop_ = color;
        ++stats_.quads;
        return;
    }
    // Shapes sample nothing, so they join a run of shapes whatever its texture.
    UseInk(shape.radial ? Ink::RadialShape : Ink::Shape);
    const float hw = rect.width / 2;
    const float hh = rect.height / 2;
    const Vec2 centre = rect.Center();
    // Half a pixel of margin so the smoothed edge is not cut off.
    const float m = 0.5f;
    // Within one shape just the position and its offset from the centre differ between vertices;
    // the colour and the shape's parameters repeat, which lets shapes of different size and colour
    // share a draw call.
    auto vertex = [&](Vec2 local) {
        return Vertex{centre.x + local.x,
                      centre.y + local.y,
                      local.x,
                      local.y,
                      color.r,
                      color.g,
                      color.b,
                      color.a,
                      hw,
                      hh,
                      shape.radius,
                      0,
                      shape.fill,
                      shape.counterClockwise ? 1.0f : 0.0f,
                      shape.radial ? 1.0f : 0.0f,
                      shape.ring};
    };
    ++stats_.quads;
    // True for a full circle in a square box. The ring must also leave a hole of more than 2
    // pixels radius, which keeps `inner` below above 1.
    const bool circularRing = shape.ring > 0 && !shape.radial && hw == hh && shape.radius >= hw;
    if (circularRing && shape.ring < hw - 2) {
        // A band of quads round the ring instead of one over its square: the hole and the corners
        // are most of the square, and every pixel of it costs a software renderer as much as one
        // of the ring. Inside the outer polygon lies the whole outer edge, outside the inner one
        // the whole inner edge; the shader draws the ring's outline as before.
        const float pi = 3.14159265f;
        // A polygon's edges come closer to the centre than its corners, so the radius is divided
        // by the cosine of half a segment. With `hw` 50 and a ring of 14, the corners lie at about
        // 51.25 and the edges' middles at 51, a pixel outside the circle; `inner` is 35, a pixel
        // inside the band's inner edge at 36.
        const float outer = (hw + 1) / std::cos(pi / kRingSegments);
        const float inner = hw - shape.ring - 1;
        for (int i = 0; i < kRingSegments; ++i) {
            const float a0 = 2 * pi * static_cast<float>(i) / kRingSegments;
            const float a1 = 2 * pi * static_cast<float>(i + 1) / kRingSegments;
            const Vec2 d0(std::cos(a0), std::sin(a0));
            const Vec2 d1(std::cos(a1), std::sin(a1));
            for (Vec2 local : {d0 * inner, d0 * outer, d1 * outer, d0 * inner, d1 * outer, d1 * inner}) {
                vertices_.push_back(vertex(local));
            }
        }
        return;
    }
    // The local coordinates grow with the margin while `hw` and `hh` do not, so the shape keeps
    // its size within the larger quad. The two triangles share the diagonal from corner 0 to 2.
    const Vec2 corners[4] = {{-hw - m, -hh - m}, {hw + m, -hh - m}, {hw + m, hh + m}, {-hw - m, hh + m}};
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        vertices_.push_back(vertex(corners[corner]));
    }
}

// Uses the same vertex layout as shapes, with atlas coordinates in place of the local position.
// TextureFor may bind a texture while collecting, which does no harm to the runs as Draw binds
// theirs again.
void UiRenderer::AddGlyph(const FontAtlas& atlas, const ScreenRect& rect, float s0, float t0, float s1,
                          float t1, Color color) {
    UseInk(Ink::Glyph);
    UseTexture(TextureFor(atlas));
    const float xs[4] = {rect.x, rect.Right(), rect.Right(), rect.x};
    const float ys[4] = {rect.y, rect.y, rect.Bottom(), rect.Bottom()};
    const float ss[4] = {s0, s1, s1, s0};
    const float ts[4] = {t0, t0, t1, t1};
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        vertices_.push_back({xs[corner], ys[corner], ss[corner], ts[corner], color.r, color.g, color.b,
                             color.a, 0, 0, 0, 1, 1, 0, 0, 0});
    }
    ++stats_.quads;
}

void UiRenderer::SetClip(const ScreenRect& clip) {
    if (clip == currentClip_) {
        return;
    }
    // The run is closed first because EndRun records the current clip; the other way round,
    // vertices already collected would get the new one. UseInk and UseTexture follow the same
    // order.
    EndRun();
    currentClip_ = clip;
}

// Shapes between two texts split them into three runs. Merging the texts would save a draw call
// but change what lies over what.
void UiRenderer::UseInk(Ink ink) {
    if (ink == currentInk_) {
        return;
    }
    EndRun();
    currentInk_ = ink;
}

// Compiles a program when a run first needs it and keeps it. Plain and radial shapes share one
// source, told apart by RADIAL; the #version line is put in front here because GLSL wants it
// before the define.
GlProgram& UiRenderer::ProgramFor(Ink ink) {
    auto& program = programs_[static_cast<std::size_t>(ink)];
    if (!program) {
        if (ink == Ink::Glyph) {
            program = std::make_unique<GlProgram>("ui glyph", ui_shaders::kVertex, ui_shaders::kGlyphFragment);
        } else {
            const bool radial = ink == Ink::RadialShape;
            const std::string fragment =
                std::string("#version 330 core\n#define RADIAL ") + (radial ? "1" : "0") + "\n" +
                ui_shaders::kShapeFragment;
            program = std::make_unique<GlProgram>(radial ? "ui radial" : "ui shape", ui_shaders::kVertex,
                                                  fragment.c_str());
        }
    }
    return *program;
}

void UiRenderer::UseTexture(GLuint texture) {
    if (texture == currentTexture_) {
        return;
    }
    EndRun();
    currentTexture_ = texture;
}

GLuint UiRenderer::TextureFor(const FontAtlas& atlas) {
    // A new entry starts at 0, which GL does not hand out as a texture name, so 0 means not
    // uploaded yet. The key is the atlas's address, which holds because `fonts_` keeps its
    // atlases.
    GLuint& texture = textures_[&atlas];
    if (texture == 0) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Bitmap().data());
        SampleLikeAnAtlas();
        // The driver keeps its own copy; a second one in the atlas is a megabyte per size.
        fonts_->ReleaseBitmap(atlas);
    }
    return texture;
}

void UiRenderer::EndRun() {
    // Several state changes in a row leave no empty runs. The next run starts where this one
    // ended, so the runs cover the vertices without gaps.
    if (vertices_.size() > runStart_) {
        runs_.push_back({currentInk_, currentTexture_, currentClip_, runStart_, vertices_.size() - runStart_});
    }
    runStart_ = vertices_.size();
}

}  // namespace furrow
