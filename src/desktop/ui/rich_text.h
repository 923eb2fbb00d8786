#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math_types.h"

namespace furrow {

// A stretch of text in one style.
struct TextRun {
    std::string text;  // UTF-8
    bool bold = false;
    bool italic = false;
    // The label's own colour and size where absent.
    std::optional<Color> color;
    std::optional<float> size;
};

// Splits a label's text at the tags <b>, <i>, <color=#RRGGBB[AA]> and <size=N> and their closing
// tags. Tags nest; a closing tag ends the innermost open tag of its kind. Anything that is not a
// well-formed tag (an unknown name, a bad colour, a stray closing tag) stays in the text as typed,
// so a content mistake is visible rather than swallowed. Without `richText` the text is one run.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text, bool richText = true);
};

}  // namespace furrow
