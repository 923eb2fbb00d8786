#include "platform/tween/text_reveal.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace furrow {

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`; a stray continuation byte counts
// as a character of its own so that broken text still advances.
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// A rich-text tag starts at `at`: "<", an optional "/", a letter, anything but "<" up to ">".
std::size_t TagLength(const std::string& text, std::size_t at) {
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '/') {
        ++i;
    }
    if (i >= text.size() || !std::isalpha(static_cast<unsigned char>(text[i]))) {
        return 0;
    }
    const std::size_t close = text.find_first_of("<>", i);
    if (close == std::string::npos || text[close] != '>') {
        return 0;
    }
    return close + 1 - at;
}

}  // namespace

TextReveal::TextReveal(const std::string& startText, std::string endText, const TextRevealOptions& options,
                       std::uint32_t seed)
    : endText_(std::move(endText)),
      endPieces_(Split(endText_, options.richText)),
      scramble_(options.scramble != ScrambleMode::None),
      random_(seed == 0 ? 1 : seed) {
    visibleCount_ = static_cast<std::size_t>(
        std::count_if(endPieces_.begin(), endPieces_.end(), [](const Piece& piece) { return !piece.isTag; }));
    for (Piece& piece : Split(startText, options.richText)) {
        if (!piece.isTag) {
            startCharacters_.push_back(std::move(piece.text));
        }
    }
    for (Piece& piece : Split(options.scrambleCharacters, false)) {
        scramblePool_.push_back(std::move(piece.text));
    }
    if (scramblePool_.empty()) {
        for (char digit = '0'; digit <= '9'; ++digit) {
            scramblePool_.emplace_back(1, digit);
        }
    }
}

std::string TextReveal::At(float progress) {
    if (progress >= 1.0f) {
        return endText_;
    }
    const float clamped = std::clamp(progress, 0.0f, 1.0f);
    const auto revealed = static_cast<std::size_t>(std::lround(clamped * static_cast<float>(visibleCount_)));

    std::string result;
    result.reserve(endText_.size() + 8);
    std::size_t shown = 0;
    std::size_t index = 0;
    // The revealed characters and the tags up to the next hidden character ("<color=#fc0>" before
    // the first one shows from the start).
    for (; index < endPieces_.size(); ++index) {
        if (!endPieces_[index].isTag) {
            if (shown == revealed) {
                break;
            }
            ++shown;
        }
        result += endPieces_[index].text;
    }
    if (scramble_) {
        std::uniform_int_distribution<std::size_t> pick(0, scramblePool_.size() - 1);
        for (std::size_t filler = revealed; filler < visibleCount_; ++filler) {
            result += scramblePool_[pick(random_)];
        }
    } else {
        for (std::size_t filler = revealed; filler < startCharacters_.size(); ++filler) {
            result += startCharacters_[filler];
        }
    }
    // Tags after the revealed part keep the markup balanced ("</color>").
    for (; index < endPieces_.size(); ++index) {
        if (endPieces_[index].isTag) {
            result += endPieces_[index].text;
        }
    }
    return result;
}

std::vector<TextReveal::Piece> TextReveal::Split(const std::string& text, bool richText) {
    std::vector<Piece> pieces;
    std::size_t at = 0;
    while (at < text.size()) {
        if (richText && text[at] == '<') {
            if (const std::size_t tag = TagLength(text, at); tag > 0) {
                pieces.push_back({text.substr(at, tag), true});
                at += tag;
                continue;
            }
        }
        const std::size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        pieces.push_back({text.substr(at, length), false});
        at += length;
    }
    return pieces;
}

}  // namespace furrow
