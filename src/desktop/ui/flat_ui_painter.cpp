/*
 * Draws a scene's UI on the CPU into a plain pixel buffer, or gives nothing when the UI holds more
 * than flat squares and text. Paint takes the canvases from back to front, and the painter walks
 * each one parent before child, blending straight into one shared picture, so the order of calls
 * is the order of layers. One unsupported element ends the whole attempt. So does the lack of an
 * opaque square over the full window, because the picture would then not stand on its own.
 */
#include "desktop/ui/flat_ui_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "desktop/ui/canvas_walk.h"
#include "desktop/ui/font_atlas.h"
#include "desktop/ui/font_library.h"
#include "desktop/ui/rich_text.h"
#include "desktop/ui/text_layout.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_rect.h"

namespace furrow {

namespace {

// Clamps before scaling, so no channel can spill into its neighbour; 0.5 becomes 127.5 and rounds
// to 128.
int Channel(float value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// Blends `color` at `alpha` (0 .. 1) over a 0x00RRGGBB pixel, as the UI pass's blending does.
std::uint32_t Over(std::uint32_t pixel, Color color, float alpha) {
    const float under[3] = {static_cast<float>((pixel >> 16) & 0xff) / 255,
                            static_cast<float>((pixel >> 8) & 0xff) / 255, static_cast<float>(pixel & 0xff) / 255};
    const float over[3] = {color.r, color.g, color.b};
    std::uint32_t result = 0;
    for (int i = 0; i < 3; ++i) {
        // Red goes in first and is shifted up twice, leaving the top byte 0. White at alpha 0.25
        // over black gives 63.75, so 64 in each channel: 0x404040.
        result = (result << 8) | static_cast<std::uint32_t>(Channel(over[i] * alpha + under[i] * (1 - alpha)));
    }
    return result;
}

// Collects the layers of one picture. It serves for a single picture, since Take moves the pixels
// out.
class Painter {
public:
    Painter(FontLibrary& fonts, int width, int height) : fonts_(fonts) {
        picture_.width = width;
        picture_.height = height;
        // Starts black; the sizes are widened before they are multiplied so that the product
        // cannot overflow an int.
        picture_.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }

    // False when the object or one under it is more than a flat layer.
    bool PaintObject(const SceneObject& object, const ScreenRect& rect, float scale) {
        if (!object.ActiveInHierarchy()) {
            // A hidden object adds nothing, so it does not spoil the picture either, whatever lies
            // under it.
            return true;
        }
        // Only live controls count: a disabled one does not stop the painting.
        if (Live<Selectable>(object) != nullptr || Live<Slider>(object) != nullptr ||
            Live<Toggle>(object) != nullptr || Live<ScrollView>(object) != nullptr) {
            return false;
        }
        // Only the painting uses pixels; children are laid out in the unscaled rectangle, or the
        // scale would be applied twice further down.
        const ScreenRect pixels = rect.Scaled(scale);
        if (const Image* image = Live<Image>(object)) {
            if (image->sprite != "square" || image->filled) {
                return false;
            }
            FillRect(pixels, image->color);
        }
        // Comes after the image, so an object's text lies over its own square.
        if (const TextLabel* label = Live<TextLabel>(object); label != nullptr && !label->text.empty()) {
            PaintText(*label, pixels, scale);
        }
        for (int i = 0; i < object.ChildCount(); ++i) {
            const SceneObject& child = object.Child(i);
            const UiRect* layout = child.GetComponent<UiRect>();
            // A child without a layout of its own fills its parent's rectangle.
            if (!PaintObject(child, layout != nullptr ? layout->LayoutIn(rect) : rect, scale)) {
                // What has been painted so far stays in the picture, so the caller must drop it
                // after a false.
                return false;
            }
        }
        return true;
    }

    // Whether an opaque square covered the whole window, as a backdrop.
    bool HasBackdrop() const { return backdrop_; }
    WindowPicture Take() { return std::move(picture_); }

private:
    void FillRect(const ScreenRect& rect, Color color) {
        if (color.a <= 0) {
            return;
        }
        // Each edge is rounded by itself, so squares that share an edge meet without a gap or
        // overlap: one ending at 10.4 stops at 10, where the next begins. The limits clip to the
        // picture, and a square wholly outside leaves the loops empty.
        const int x0 = std::max(0, static_cast<int>(std::lround(rect.x)));
        const int y0 = std::max(0, static_cast<int>(std::lround(rect.y)));
        const int x1 = std::min(picture_.width, static_cast<int>(std::lround(rect.Right())));
        const int y1 = std::min(picture_.height, static_cast<int>(std::lround(rect.Bottom())));
        // Once set it stays set. One square has to cover the window alone; two opaque halves do
        // not count.
        backdrop_ = backdrop_ || (color.a >= 1 && x0 == 0 && y0 == 0 && x1 == picture_.width && y1 == picture_.height);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                std::uint32_t& pixel = picture_.pixels[static_cast<std::size_t>(y) * picture_.width + x];
                pixel = Over(pixel, color, color.a);
            }
        }
    }

    void PaintText(const TextLabel& label, const ScreenRect& pixels, float scale) {
        // The layout works in pixels already, so the glyphs need no further scaling; each one
        // carries its own atlas and colour.
        const TextBlock block = TextLayout::Layout(fonts_, RichText::Parse(label.text, label.richText),
                                                   label.fontSize, label.color, label.alignment, pixels, scale);
        for (const PlacedGlyph& placed : block.glyphs) {
            PaintGlyph(*placed.atlas, *placed.glyph, placed.pen, placed.color);
        }
    }

    // The glyph's quad sampled from its atlas with bilinear filtering, as the UI pass samples it.
    void PaintGlyph(const FontAtlas& atlas, const Glyph& glyph, Vec2 pen, Color color) {
        const float left = pen.x + glyph.x0;
        const float top = pen.y + glyph.y0;
        const float width = glyph.x1 - glyph.x0;
        const float height = glyph.y1 - glyph.y0;
        // A glyph without area, such as a space, would divide by zero below, and an empty atlas
        // has no texels to read.
        if (width <= 0 || height <= 0 || color.a <= 0 || atlas.Bitmap().empty()) {
            return;
        }
        // Rounds outwards, so pixels the quad only partly touches are visited too.
        const int x0 = std::max(0, static_cast<int>(std::floor(left)));
        const int y0 = std::max(0, static_cast<int>(std::floor(top)));
        const int x1 = std::min(picture_.width, static_cast<int>(std::ceil(left + width)));
        const int y1 = std::min(picture_.height, static_cast<int>(std::ceil(top + height)));
        for (int y = y0; y < y1; ++y) {
            // Samples at the pixel's centre: with top 10 and height 8, row 10 lies 0.5 / 8 =
            // 0.0625 of the way from t0 to t1.
            const float v = glyph.t0 + (static_cast<float>(y) + 0.5f - top) / height * (glyph.t1 - glyph.t0);
            for (int x = x0; x < x1; ++x) {
                const float u = glyph.s0 + (static_cast<float>(x) + 0.5f - left) / width * (glyph.s1 - glyph.s0);
                const float coverage = Sample(atlas, u, v);
                if (coverage > 0) {
                    std::uint32_t& pixel = picture_.pixels[static_cast<std::size_t>(y) * picture_.width + x];
                    // Coverage scales the text's own alpha, which gives the letters soft edges.
                    pixel = Over(pixel, color, color.a * coverage);
                }
            }
        }
    }

    // Coverage 0 .. 1 at atlas coordinates (0 .. 1 over the atlas), edges clamped.
    static float Sample(const FontAtlas& atlas, float u, float v) {
        // Texel centres lie at halves, so the shift makes whole numbers fall on them: 3.5 texels
        // in becomes 3.0, which is texel 3 unmixed.
        const float x = u * static_cast<float>(atlas.Width()) - 0.5f;
        const float y = v * static_cast<float>(atlas.Height()) - 0.5f;
        // Floor rather than a plain cast, which would round -0.5 up to 0 and make the fraction
        // negative; here it gives -1 and 0.5.
        const int ix = static_cast<int>(std::floor(x));
        const int iy = static_cast<int>(std::floor(y));
        const float fx = x - static_cast<float>(ix);
        const float fy = y - static_cast<float>(iy);
        auto texel = [&atlas](int tx, int ty) {
            // Keeps the neighbours read at the rim inside the bitmap by repeating the edge texel.
            tx = std::clamp(tx, 0, atlas.Width() - 1);
            ty = std::clamp(ty, 0, atlas.Height() - 1);
            return static_cast<float>(atlas.Bitmap()[static_cast<std::size_t>(ty) * atlas.Width() + tx]) / 255;
        };
        // Mixes along x in two rows, then between the rows along y.
        const float top = texel(ix, iy) * (1 - fx) + texel(ix + 1, iy) * fx;
        const float bottom = texel(ix, iy + 1) * (1 - fx) + texel(ix + 1, iy + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    }

    FontLibrary& fonts_;
    WindowPicture picture_;
    bool backdrop_ = false;
};

}  // namespace

std::optional<WindowPicture> FlatUiPainter::Paint(const Scene& scene, FontLibrary& fonts, int width, int height) {
    // Has to come before the painter is made, which would turn a negative size into a huge
    // allocation.
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    Painter painter(fonts, width, height);
    const std::vector<const Canvas*> canvases = CanvasesInDrawOrder(scene);
    if (canvases.empty()) {
        return std::nullopt;
    }
    for (const Canvas* canvas : canvases) {
        if (!painter.PaintObject(canvas->Object(), canvas->RectFor(screen), canvas->ScaleFor(screen))) {
            return std::nullopt;
        }
    }
    // Without a backdrop, the black that the picture starts from could show through.
    if (!painter.HasBackdrop()) {
        return std::nullopt;
    }
    return painter.Take();
}

}  // namespace furrow
