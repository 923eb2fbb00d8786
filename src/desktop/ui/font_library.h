#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <utility>

#include "desktop/ui/font_atlas.h"
#include "desktop/ui/font_face.h"

namespace furrow {

// The UI's fonts: DejaVu Sans in regular, bold, oblique and bold oblique, each read when a label
// first asks for it and baked on demand at the pixel sizes the labels ask for. A missing style
// falls back to the regular face; a missing regular face throws std::runtime_error from the
// constructor.
class FontLibrary {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";

    explicit FontLibrary(const std::filesystem::path& folder = kDefaultFolder);

    // Sizes are rounded to whole pixels.
    const FontAtlas& Atlas(bool bold, bool italic, float pixelSize);
    // What Atlas(bold, italic, pixelSize).Metrics() would give, without baking the atlas.
    LineMetrics Metrics(bool bold, bool italic, float pixelSize);
    int AtlasCount() const { return static_cast<int>(atlases_.size()); }
    // See FontAtlas::ReleaseBitmap; an atlas of another library is left alone.
    void ReleaseBitmap(const FontAtlas& atlas);

private:
    // The style that draws `bold` and `italic`, its face read (or found missing) first.
    int Style(bool bold, bool italic);
    static int PixelSize(float pixelSize);

    std::filesystem::path folder_;
    std::unique_ptr<FontFace> faces_[4];  // regular, bold, italic, bold italic
    bool read_[4] = {true, false, false, false};
    std::map<std::pair<int, int>, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace furrow
