/*
 * Bakes one font face at one pixel size into a single-channel bitmap and answers glyph look-ups
 * from it. The constructor works in a fixed order: choose a bitmap size, pack the characters of
 * kRanges, trim the empty rows, then turn the packed pixel boxes into glyphs with 0..1
 * coordinates. Find then reads those tables, while Kerning goes back to the face, which must
 * therefore outlive the atlas.
 */
#include "desktop/ui/font_atlas.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "desktop/ui/font_face.h"

namespace furrow {

namespace {

struct Range {
    char32_t first;
    int count;
};

// 202 characters in total. The order here is the order of `packed` and of the glyphs, and '?' has
// to stay in one of the ranges because the constructor looks it up as the fallback.
constexpr Range kRanges[] = {
    {0x20, 95},   // ASCII
    {0xA0, 96},   // Latin-1
    {0x2022, 1},  // •
    {0x2026, 1},  // …
    {0x20AC, 1},  // €
    {0x2190, 4},  // ← ↑ → ↓
    {0x2605, 2},  // ★ ☆
    {0x2713, 2},  // ✓ ✔
};

}  // namespace

FontAtlas::FontAtlas(const FontFace& face, int pixelSize)
    : face_(face), pixelSize_(std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize)) {
    scale_ = stbtt_ScaleForPixelHeight(&face.Info(), static_cast<float>(pixelSize_));
    metrics_ = face.MetricsAt(pixelSize_);

    int total = 0;
    for (const Range& range : kRanges) {
        total += range.count;
    }
    // One flat array for the ranges together: each pack range writes to its own slice starting at
    // `at`, so the vector must not be resized once those pointers are taken.
    std::vector<stbtt_packedchar> packed(static_cast<std::size_t>(total));
    std::vector<stbtt_pack_range> ranges;
    int at = 0;
    for (const Range& range : kRanges) {
        stbtt_pack_range pack{};
        pack.font_size = static_cast<float>(pixelSize_);
        pack.first_unicode_codepoint_in_range = static_cast<int>(range.first);
        pack.num_chars = range.count;
        pack.chardata_for_range = packed.data() + at;
        ranges.push_back(pack);
        at += range.count;
    }
    // Roughly 0.7 em² a glyph with padding; grow until everything fits.
    width_ = 256;
    // At 32 px, 202 * 32 * 32 = 206848 is more than 256 * 256 = 65536 but less than 512 * 512 =
    // 262144, so the width ends at 512 and the first height tried is 256.
    while (width_ * width_ < total * pixelSize_ * pixelSize_ && width_ < 4096) {
        width_ *= 2;
    }
    for (height_ = width_ / 2;; height_ *= 2) {
        bitmap_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
        stbtt_pack_context context;
        if (stbtt_PackBegin(&context, bitmap_.data(), width_, height_, 0, 1, nullptr) == 0) {
            throw std::runtime_error("[ui] cannot bake " + face.Name());
        }
        const int ok = stbtt_PackFontRanges(&context, face.Data().data(), 0, ranges.data(),
                                            static_cast<int>(ranges.size()));
        stbtt_PackEnd(&context);
        if (ok != 0) {
            break;
        }
        if (height_ >= 4096) {
            throw std::runtime_error("[ui] " + face.Name() + " does not fit an atlas at " +
                                     std::to_string(pixelSize_) + " px");
        }
    }

    // The rows below the last glyph stay empty: a driver keeps a copy of the whole texture.
    int usedHeight = 1;
    for (const stbtt_packedchar& c : packed) {
        usedHeight = std::max(usedHeight, static_cast<int>(c.y1) + 1);
    }
    height_ = std::min(height_, usedHeight);
    // Rows are stored top first, `width_` bytes each, so cutting the end of the vector drops the
    // bottom rows and moves no pixel.
    bitmap_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    bitmap_.shrink_to_fit();

    at = 0;
    for (const Range& range : kRanges) {
        for (int i = 0; i < range.count; ++i, ++at) {
            const stbtt_packedchar& c = packed[static_cast<std::size_t>(at)];
            Glyph glyph;
            glyph.x0 = c.xoff;
            glyph.y0 = c.yoff;
            glyph.x1 = c.xoff2;
            glyph.y1 = c.yoff2;
            // Divided by the trimmed height, so this has to come after the trim; the earlier
            // height would place the letters on the wrong rows of the texture.
            glyph.s0 = static_cast<float>(c.x0) / static_cast<float>(width_);
            glyph.t0 = static_cast<float>(c.y0) / static_cast<float>(height_);
            glyph.s1 = static_cast<float>(c.x1) / static_cast<float>(width_);
            glyph.t1 = static_cast<float>(c.y1) / static_cast<float>(height_);
            glyph.advance = c.xadvance;
            index_[range.first + static_cast<char32_t>(i)] = glyphs_.size();
            glyphs_.push_back(glyph);
        }
    }
    fallback_ = index_.at(U'?');
}

const Glyph& FontAtlas::Find(char32_t codepoint) const {
    const auto found = index_.find(codepoint);
    return glyphs_[found != index_.end() ? found->second : fallback_];
}

// The font stores kerning in its own units; `scale_` turns them into pixels of this size.
float FontAtlas::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face_.Info(), static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale_;
}

void FontAtlas::ReleaseBitmap() {
    // Assigning {} would empty the vector and keep its memory.
    std::vector<std::uint8_t>().swap(bitmap_);
}

}  // namespace furrow
