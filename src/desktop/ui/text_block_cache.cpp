/*
 * Keeps the laid-out text of each label between frames, keyed by the label's address. Layout
 * compares stored copies of the inputs with the current ones and lays the text out again on a
 * difference; EndFrame, called once the frame's labels have been through Layout, drops the entries
 * that were not asked for.
 */
#include "desktop/ui/text_block_cache.h"

#include "desktop/ui/rich_text.h"

namespace furrow {

const TextBlock& TextBlockCache::Layout(FontLibrary& fonts, const TextLabel& label, const ScreenRect& box,
                                        float scale) {
    Entry& entry = entries_[&label];
    entry.used = true;
    // The font library is not compared, and a block points into its atlases, so one cache belongs
    // with one library. The cheap comparisons come first and the text last.
    const bool same = entry.scale == scale && entry.box == box && entry.fontSize == label.fontSize &&
                      entry.color == label.color && entry.alignment == label.alignment &&
                      entry.richText == label.richText && entry.text == label.text;
    if (!same) {
        entry.text = label.text;
        entry.richText = label.richText;
        entry.fontSize = label.fontSize;
        entry.color = label.color;
        entry.alignment = label.alignment;
        entry.box = box;
        entry.scale = scale;
        entry.block = TextLayout::Layout(fonts, RichText::Parse(label.text, label.richText), label.fontSize,
                                         label.color, label.alignment, box, scale);
    }
    return entry.block;
}

void TextBlockCache::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            it = entries_.erase(it);
        }
    }
}

}  // namespace furrow
