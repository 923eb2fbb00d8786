#pragma once

#include <string>
#include <unordered_map>

#include "desktop/ui/text_layout.h"
#include "platform/ui/text_label.h"

namespace furrow {

class FontLibrary;

// The laid-out texts of the labels drawn in the last frames: a label whose text, size, colour,
// alignment, box and scale are what they were is not laid out again (UTF-8, tags, atlas look-ups
// and kerning, every frame, for every label of a screen otherwise).
class TextBlockCache {
public:
    const TextBlock& Layout(FontLibrary& fonts, const TextLabel& label, const ScreenRect& box, float scale);
    // Forgets the labels not laid out since the last call: gone, hidden or empty.
    void EndFrame();

private:
    struct Entry {
        std::string text;
        bool richText = true;
        float fontSize = 0;
        Color color;
        TextAlignment alignment = TextAlignment::MiddleCenter;
        ScreenRect box;
        float scale = 0;
        TextBlock block;
        bool used = false;
    };
    std::unordered_map<const TextLabel*, Entry> entries_;
};

}  // namespace furrow
