/*
 * Turns a request for bold, italic and a size into a face and a baked atlas, creating both on
 * first use and keeping them. Style picks the face and PixelSize the whole-pixel size; Atlas and
 * Metrics both go through the two, which is what makes their line metrics agree.
 */
#include "desktop/ui/font_library.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace furrow {

namespace {

constexpr const char* kFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                   "DejaVuSans-BoldOblique.ttf"};

}  // namespace

FontLibrary::FontLibrary(const std::filesystem::path& folder)
    : folder_(folder), faces_{std::make_unique<FontFace>(folder / kFiles[0])} {}

// The index is 1 for bold plus 2 for italic, as in `kFiles`. Bold italic tries 3, then 1, then 0;
// italic alone tries 2, then 0. Face 0 exists from the constructor on, so the result can be
// dereferenced without a check.
int FontLibrary::Style(bool bold, bool italic) {
    // A face is a large file held in memory, and most screens use one or two of the four.
    for (int style : {(bold ? 1 : 0) + (italic ? 2 : 0), bold ? 1 : 0}) {
        if (!read_[style]) {
            // Set before the attempt, so a file that failed to load is not tried again for each
            // label.
            read_[style] = true;
            try {
                faces_[style] = std::make_unique<FontFace>(folder_ / kFiles[style]);
            } catch (const std::runtime_error&) {
                faces_[style] = nullptr;
            }
        }
        if (faces_[style]) {
            return style;
        }
    }
    return 0;
}

int FontLibrary::PixelSize(float pixelSize) {
    return std::clamp(static_cast<int>(std::lround(pixelSize)), FontAtlas::kMinPixelSize,
                      FontAtlas::kMaxPixelSize);
}

const FontAtlas& FontLibrary::Atlas(bool bold, bool italic, float pixelSize) {
    const int style = Style(bold, italic);
    const int size = PixelSize(pixelSize);
    // The key holds the style after the fallback, so a missing italic shares the regular atlas
    // instead of baking a second one. The map owns atlases by pointer, so references handed out
    // stay valid as it grows.
    auto& atlas = atlases_[{style, size}];
    if (!atlas) {
        atlas = std::make_unique<FontAtlas>(*faces_[style], size);
    }
    return *atlas;
}

LineMetrics FontLibrary::Metrics(bool bold, bool italic, float pixelSize) {
    const int style = Style(bold, italic);
    return faces_[style]->MetricsAt(PixelSize(pixelSize));
}

void FontLibrary::ReleaseBitmap(const FontAtlas& atlas) {
    for (auto& [key, owned] : atlases_) {
        if (owned.get() == &atlas) {
            owned->ReleaseBitmap();
        }
    }
}

}  // namespace furrow
