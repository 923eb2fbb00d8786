/*
 * Cuts marked-up text into runs of one style. Parse walks the bytes, gathers plain text in
 * `pending` and keeps a stack of open tags; ReadTag decides whether a bracketed piece is a tag,
 * and StyleOf folds the stack into the style of the run being closed.
 */
#include "desktop/ui/rich_text.h"

#include <algorithm>
#include <charconv>

#include "platform/render/material.h"

namespace furrow {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// An entry of the stack of open tags; `color` and `size` are set just for the kind that carries
// them.
struct OpenTag {
    TagKind kind;
    std::optional<Color> color;
    std::optional<float> size;
};

struct Tag {
    TagKind kind;
    bool closing = false;
    std::optional<Color> color;
    std::optional<float> size;
};

std::optional<float> ParseSize(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number, so "12.5" passes and "12px" does not. Written as
    // !(value > 0), the test rejects NaN as well as zero and negatives.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !(value > 0) ||
        value > 1000) {
        return std::nullopt;
    }
    return value;
}

// The tag in `body` (the text between '<' and '>'), or nullopt when it is not one of ours.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag;
    if (body.starts_with('/')) {
        tag.closing = true;
        body.remove_prefix(1);
    }
    if (body == "b" || body == "i") {
        tag.kind = body == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (tag.closing && (body == "color" || body == "size")) {
        tag.kind = body == "color" ? TagKind::Color : TagKind::Size;
        return tag;
    }
    // A closing tag takes no value: "/color=#FF0000" ends here and stays in the text.
    if (tag.closing) {
        return std::nullopt;
    }
    if (body.starts_with("color=")) {
        tag.kind = TagKind::Color;
        tag.color = ParseHexColor(body.substr(6));
        return tag.color ? std::optional<Tag>(tag) : std::nullopt;
    }
    if (body.starts_with("size=")) {
        tag.kind = TagKind::Size;
        tag.size = ParseSize(body.substr(5));
        return tag.size ? std::optional<Tag>(tag) : std::nullopt;
    }
    return std::nullopt;
}

// Goes from the outermost tag to the innermost, so the last colour and size win, while bold and
// italic hold as long as one such tag is open.
TextRun StyleOf(const std::vector<OpenTag>& open) {
    TextRun style;
    for (const OpenTag& tag : open) {
        style.bold = style.bold || tag.kind == TagKind::Bold;
        style.italic = style.italic || tag.kind == TagKind::Italic;
        if (tag.color) {
            style.color = tag.color;
        }
        if (tag.size) {
            style.size = tag.size;
        }
    }
    return style;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        TextRun run;
        run.text = std::string(text);
        runs.push_back(std::move(run));
        return runs;
    }
    std::vector<OpenTag> open;
    std::string pending;
    // Has to run before `open` changes, because the pending text takes its style from the tags
    // open at this moment. Empty text makes no run, so "<b></b>" gives none.
    auto flush = [&] {
        if (!pending.empty()) {
            TextRun run = StyleOf(open);
            run.text = std::move(pending);
            runs.push_back(std::move(run));
            pending.clear();
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // Looks for the next '>' only. In "a < b <b>c" the first '<' yields the body " b <b",
        // which is no tag, so that one character is kept as text and the scan reaches the real tag
        // a few bytes later. Both brackets are ASCII, so they cannot be found inside a multi-byte
        // UTF-8 character.
        const std::size_t close = text[i] == '<' ? text.find('>', i) : std::string_view::npos;
        std::optional<Tag> tag;
        if (close != std::string_view::npos) {
            tag = ReadTag(text.substr(i + 1, close - i - 1));
        }
        if (tag && tag->closing) {
            auto match = std::find_if(open.rbegin(), open.rend(),
                                      [&](const OpenTag& o) { return o.kind == tag->kind; });
            if (match == open.rend()) {
                tag.reset();
            } else {
                flush();
                // Next-then-base turns the reverse iterator into a forward one to the same
                // element. Tags opened after it stay open: in "<b><i>x</b>y</i>" x is bold italic
                // and y italic.
                open.erase(std::next(match).base());
            }
        } else if (tag) {
            flush();
            open.push_back({tag->kind, tag->color, tag->size});
        }
        if (tag) {
            i = close + 1;
        } else {
            pending += text[i];
            ++i;
        }
    }
    flush();
    return runs;
}

}  // namespace furrow
