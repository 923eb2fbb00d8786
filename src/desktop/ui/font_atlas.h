#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "desktop/ui/font_face.h"

namespace furrow {

// Where a glyph is in the atlas and how it sits on the pen, in pixels with y downwards from the
// baseline.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Atlas coordinates 0..1.
    float s0 = 0, t0 = 0, s1 = 0, t1 = 0;
    float advance = 0;
};

// One face baked at one pixel size into an 8-bit coverage bitmap: printable ASCII, Latin-1 and the
// few symbols game texts use (… • € ★ arrows). Other characters draw as '?'. CPU only; the UI pass
// uploads the bitmap as a texture.
class FontAtlas {
public:
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;

    // `pixelSize` is clamped to kMinPixelSize .. kMaxPixelSize.
    FontAtlas(const FontFace& face, int pixelSize);

    int PixelSize() const { return pixelSize_; }
    const Glyph& Find(char32_t codepoint) const;
    // Extra advance between two characters (usually negative), pixels.
    float Kerning(char32_t left, char32_t right) const;
    const LineMetrics& Metrics() const { return metrics_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<std::uint8_t>& Bitmap() const { return bitmap_; }
    // Frees the pixels once a texture holds them (empty Bitmap afterwards); the glyphs stay.
    void ReleaseBitmap();

private:
    const FontFace& face_;
    int pixelSize_;
    float scale_ = 0;
    LineMetrics metrics_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> bitmap_;
    std::vector<Glyph> glyphs_;
    std::unordered_map<char32_t, std::size_t> index_;
    std::size_t fallback_ = 0;
};

}  // namespace furrow
