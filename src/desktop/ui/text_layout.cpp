/*
 * Turns styled runs into glyphs placed in window pixels. Layout flattens the runs into one list of
 * characters with their atlas and colour, BreakLines splits that list to the box's width, and the
 * rest of Layout works out line heights, aligns the block and walks a pen along each line. Measure
 * and the pen both use Advance, so the width a line is aligned by matches the way it is drawn.
 */
#include "desktop/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "desktop/ui/font_atlas.h"
#include "desktop/ui/font_library.h"

namespace furrow {

namespace {

struct Item {
    char32_t codepoint;
    const FontAtlas* atlas;
    Color color;
};

struct Line {
    std::vector<Item> items;
    float width = 0;
};

float Advance(const std::vector<Item>& items, std::size_t i) {
    const Item& item = items[i];
    float advance = item.atlas->Find(item.codepoint).advance;
    // Kerning pairs belong to one face at one size, so letters on either side of a style or size
    // change get none.
    if (i + 1 < items.size() && items[i + 1].atlas == item.atlas) {
        advance += item.atlas->Kerning(item.codepoint, items[i + 1].codepoint);
    }
    return advance;
}

// Width without trailing spaces.
float Measure(const std::vector<Item>& items) {
    std::size_t end = items.size();
    while (end > 0 && items[end - 1].codepoint == U' ') {
        --end;
    }
    float width = 0;
    for (std::size_t i = 0; i < end; ++i) {
        width += Advance(items, i);
    }
    return width;
}

// Adds characters one at a time and breaks as soon as the line is too wide. With room for 7 equal
// letters, "one three" overflows at "one thre": "thre" is carried to a new line and the final "e"
// joins it there. Empty input still gives one line.
std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth) {
    std::vector<Line> lines(1);
    for (const Item& item : items) {
        if (item.codepoint == U'\n') {
            lines.emplace_back();
            continue;
        }
        std::vector<Item>& current = lines.back().items;
        current.push_back(item);
        // Spaces do not count at a line's end, so they cannot overflow it. A line's first
        // character is accepted at whatever width, which gives a box narrower than one letter a
        // letter per line. A width of zero or less turns wrapping off.
        if (maxWidth <= 0 || item.codepoint == U' ' || current.size() == 1 || Measure(current) <= maxWidth) {
            continue;
        }
        // Too wide: move the last word to a new line, or the last letter when the line is one word.
        const auto space =
            std::find_if(current.rbegin(), current.rend(), [](const Item& i) { return i.codepoint == U' '; });
        std::vector<Item> carried;
        if (space != current.rend()) {
            // base() is the place just after the space, so the space stays behind on the old line.
            // The last character is no space here, so something is carried in either branch.
            const auto cut = space.base();
            carried.assign(cut, current.end());
            current.erase(cut, current.end());
        } else {
            carried.push_back(current.back());
            current.pop_back();
        }
        // This may move the lines in memory, so `current` and `space` must not be used after it.
        lines.push_back({std::move(carried), 0});
    }
    for (Line& line : lines) {
        line.width = Measure(line.items);
    }
    return lines;
}

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        // The lead byte's payload bits, to which the loop adds six for each following byte. For E2
        // 82 AC: 2, then 0x82, then 0x20AC, the euro sign.
        char32_t codepoint = length == 1   ? lead
                             : length == 2 ? (lead & 0x1F)
                             : length == 3 ? (lead & 0x0F)
                                           : (lead & 0x07);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Skips one byte rather than the announced length, so a valid character right after a
            // broken lead byte is not lost.
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

TextBlock TextLayout::Layout(FontLibrary& fonts, const std::vector<TextRun>& runs, float fontSize,
                             Color color, TextAlignment alignment, const ScreenRect& box, float scale) {
    // The label's own size sets the least line height, also where its runs are bold or sized.
    const LineMetrics base = fonts.Metrics(false, false, fontSize * scale);
    std::vector<Item> items;
    for (const TextRun& run : runs) {
        const FontAtlas& atlas = fonts.Atlas(run.bold, run.italic, run.size.value_or(fontSize) * scale);
        for (char32_t codepoint : DecodeUtf8(run.text)) {
            if (codepoint == U'\t') {
                codepoint = U' ';
            }
            // Dropping '\r' makes "\r\n" a single line break.
            if (codepoint != U'\r') {
                items.push_back({codepoint, &atlas, run.color.value_or(color)});
            }
        }
    }
    const std::vector<Line> lines = BreakLines(items, box.width);

    struct Metrics {
        float ascent, height;
    };
    std::vector<Metrics> metrics;
    float total = 0;
    for (const Line& line : lines) {
        float ascent = base.ascent;
        float descent = base.descent;
        float gap = base.lineGap;
        for (const Item& item : line.items) {
            const LineMetrics& metrics = item.atlas->Metrics();
            ascent = std::max(ascent, metrics.ascent);
            // Descents are negative, so the deepest is the minimum and subtracting it adds height:
            // ascent 19, descent -5 and gap 2 make a line of 26.
            descent = std::min(descent, metrics.descent);
            gap = std::max(gap, metrics.lineGap);
        }
        metrics.push_back({ascent, ascent - descent + gap});
        total += ascent - descent + gap;
    }

    // Reads the alignment as a cell of a 3 by 3 grid, left to right and then top to bottom: value
    // 5 is column 2, row 1, the right edge at middle height.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    // For a box 100 high and a block of 40 the middle row starts 30 down and the bottom row 60. A
    // block taller than the box gives a negative offset and sticks out, on both sides alike when
    // in the middle.
    float y = box.y + (row == 0 ? 0 : row == 1 ? (box.height - total) / 2 : box.height - total);
    TextBlock block;
    block.lineCount = static_cast<int>(lines.size());
    float left = box.Right();
    float right = box.x;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = box.x + (column == 0   ? 0
                           : column == 1 ? (box.width - line.width) / 2
                                         : box.width - line.width);
        left = std::min(left, x);
        right = std::max(right, x + line.width);
        // Whole pixels keep small text crisp.
        const float baseline = std::round(y + metrics[l].ascent);
        // Just the line's start is rounded; the advances after it keep their fractions, so
        // rounding errors do not build up along the line. `y` stays unrounded for the same reason.
        x = std::round(x);
        for (std::size_t i = 0; i < line.items.size(); ++i) {
            const Item& item = line.items[i];
            // A space moves the pen without making a glyph.
            if (item.codepoint != U' ') {
                block.glyphs.push_back(
                    {item.atlas, &item.atlas->Find(item.codepoint), {x, baseline}, item.color});
            }
            x += Advance(line.items, i);
        }
        y += metrics[l].height;
    }
    // Worked out again because `y` has moved below the last line by now.
    const float top = box.y + (row == 0 ? 0 : row == 1 ? (box.height - total) / 2 : box.height - total);
    block.bounds = {std::min(left, right), top, std::max(0.0f, right - left), total};
    return block;
}

}  // namespace furrow
