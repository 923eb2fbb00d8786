#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace furrow {

// Above the baseline (positive), below it (negative), and the gap between lines, pixels.
struct LineMetrics {
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
};

// A TrueType font file in memory, read with stb_truetype. Throws std::runtime_error naming the
// file when it cannot be read or is not a font.
class FontFace {
public:
    explicit FontFace(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::vector<unsigned char>& Data() const { return data_; }
    const stbtt_fontinfo& Info() const { return *info_; }
    const std::string& Name() const { return name_; }
    bool HasGlyph(char32_t codepoint) const;
    // Of the face scaled to `pixelSize` pixels from the highest ascender to the lowest descender.
    LineMetrics MetricsAt(int pixelSize) const;

private:
    std::string name_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
};

}  // namespace furrow
