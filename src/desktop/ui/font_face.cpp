/*
 * Loads a font file into memory and sets up stb_truetype on it. The parser keeps pointing into
 * those bytes, so `data_` must stay unchanged for as long as `info_` is used.
 */
#include "desktop/ui/font_face.h"

#include <stb_truetype.h>

#include <fstream>
#include <stdexcept>

namespace furrow {

FontFace::FontFace(const std::filesystem::path& file) : name_(file.filename().string()) {
    // Read in one piece at the file's size: grown byte by byte the buffer would end up to twice
    // the size of the font.
    std::error_code noSize;
    const std::uintmax_t size = std::filesystem::file_size(file, noSize);
    std::ifstream in(file, std::ios::binary);
    if (!noSize && in) {
        data_.resize(static_cast<std::size_t>(size));
        if (!in.read(reinterpret_cast<char*>(data_.data()), static_cast<std::streamsize>(size))) {
            data_.clear();
        }
    }
    info_ = std::make_unique<stbtt_fontinfo>();
    // Empty data stands for a failed open or a short read: the -1 keeps the parser away from an
    // empty buffer and leads to the same exception as a malformed font.
    const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || stbtt_InitFont(info_.get(), data_.data(), offset) == 0) {
        throw std::runtime_error("[ui] " + file.string() + " is not a readable TrueType font");
    }
}

// Defined here, where stbtt_fontinfo is complete; with only the header's forward declaration
// unique_ptr could not delete it.
FontFace::~FontFace() = default;

bool FontFace::HasGlyph(char32_t codepoint) const {
    // Index 0 is the font's glyph for missing characters.
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) != 0;
}

LineMetrics FontFace::MetricsAt(int pixelSize) const {
    // With an ascent of 1900 and a descent of -500 units, 24 px gives a scale of 24 / 2400 = 0.01,
    // so 19 above and -5 below the baseline. The line gap comes on top of the 24.
    const float scale = stbtt_ScaleForPixelHeight(info_.get(), static_cast<float>(pixelSize));
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    return {static_cast<float>(ascent) * scale, static_cast<float>(descent) * scale,
            static_cast<float>(lineGap) * scale};
}

}  // namespace furrow
