#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace furrow {

// What fills the not yet revealed part of a text reveal.
enum class ScrambleMode {
    None,      // the start text's own characters, as far as it reaches
    Numerals,  // random digits 0-9 (or the scramble characters, when given)
};

struct TextRevealOptions {
    // Rich-text tags ("<color=#ff0>", "</b>") are kept whole and count as no character.
    bool richText = false;
    ScrambleMode scramble = ScrambleMode::None;
    // Characters to scramble with instead of the digits; empty for the digits.
    std::string scrambleCharacters;
};

// The text of a reveal from a start text towards an end text: the first part of the end text,
// growing with the progress, followed by filler for the rest. Characters are UTF-8 code points.
// At progress 1 the result is exactly the end text.
class TextReveal {
public:
    TextReveal(const std::string& startText, std::string endText, const TextRevealOptions& options,
               std::uint32_t seed);

    // `progress` is the eased progress; values outside 0..1 are clamped. Scrambled filler is drawn
    // anew on every call.
    std::string At(float progress);

    const std::string& EndText() const { return endText_; }

private:
    struct Piece {
        std::string text;
        bool isTag = false;
    };

    static std::vector<Piece> Split(const std::string& text, bool richText);

    std::string endText_;
    std::vector<Piece> endPieces_;
    std::vector<std::string> startCharacters_;
    std::vector<std::string> scramblePool_;
    std::size_t visibleCount_ = 0;
    bool scramble_ = false;
    std::minstd_rand random_;
};

}  // namespace furrow
