#pragma once

#include <string_view>
#include <vector>

#include "desktop/ui/rich_text.h"
#include "platform/math_types.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/text_label.h"

namespace furrow {

class FontAtlas;
class FontLibrary;
struct Glyph;

// A glyph placed on the screen: its pen position on the baseline, window pixels.
struct PlacedGlyph {
    const FontAtlas* atlas = nullptr;
    const Glyph* glyph = nullptr;
    Vec2 pen{0, 0};
    Color color;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    int lineCount = 0;
    // The ink-independent extent of the laid-out lines, pixels.
    ScreenRect bounds;
};

// Lays rich text out in a rectangle: lines break at "\n" and wrap between words at the box's width
// (a word wider than the box breaks between letters), and the block is aligned in the box. Sizes
// given to the layout are in canvas units, `scale` converts them to pixels.
class TextLayout {
public:
    static TextBlock Layout(FontLibrary& fonts, const std::vector<TextRun>& runs, float fontSize, Color color,
                            TextAlignment alignment, const ScreenRect& box, float scale);

    // The code points of UTF-8 text; a malformed sequence becomes U+FFFD and the rest is still read.
    static std::u32string DecodeUtf8(std::string_view text);
};

}  // namespace furrow
