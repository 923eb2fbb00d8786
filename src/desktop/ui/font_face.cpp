#include "desktop/ui/font_face.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace furrow {

FontFace::FontFace(const std::filesystem::path& file) : name_(file.filename().string()) {
    std::ifstream in(file, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        data_.clear();
    }
    info_ = std::make_unique<stbtt_fontinfo>();
    const int offset = data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || stbtt_InitFont(info_.get(), data_.data(), offset) == 0) {
        throw std::runtime_error("[ui] " + file.string() + " is not a readable TrueType font");
    }
}

FontFace::~FontFace() = default;

bool FontFace::HasGlyph(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) != 0;
}

}  // namespace furrow
