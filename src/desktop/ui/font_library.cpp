#include "desktop/ui/font_library.h"

#include <cmath>
#include <stdexcept>

namespace furrow {

FontLibrary::FontLibrary(const std::filesystem::path& folder) {
    const char* files[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                            "DejaVuSans-BoldOblique.ttf"};
    faces_[0] = std::make_unique<FontFace>(folder / files[0]);
    for (int style = 1; style < 4; ++style) {
        try {
            faces_[style] = std::make_unique<FontFace>(folder / files[style]);
        } catch (const std::runtime_error&) {
            faces_[style] = nullptr;
        }
    }
}

const FontAtlas& FontLibrary::Atlas(bool bold, bool italic, float pixelSize) {
    int style = (bold ? 1 : 0) + (italic ? 2 : 0);
    if (!faces_[style]) {
        style = faces_[bold ? 1 : 0] ? (bold ? 1 : 0) : 0;
    }
    const int size = std::max(4, static_cast<int>(std::lround(pixelSize)));
    auto& atlas = atlases_[{style, size}];
    if (!atlas) {
        atlas = std::make_unique<FontAtlas>(*faces_[style], size);
    }
    return *atlas;
}

void FontLibrary::ReleaseBitmap(const FontAtlas& atlas) {
    for (auto& [key, owned] : atlases_) {
        if (owned.get() == &atlas) {
            owned->ReleaseBitmap();
        }
    }
}

}  // namespace furrow
