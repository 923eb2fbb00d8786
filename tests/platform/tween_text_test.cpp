// Text reveals: the end text exactly at the end, scrambled digits (or given characters) before.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine.h"
#include "platform/tween/text_reveal.h"
#include "platform/tween/tween.h"
#include "platform/ui/text_label.h"

namespace furrow {
namespace {

// Checks text reveals both through a tween on a label, frame by frame, and by asking a TextReveal
// for its text at a given progress. The tween test splits each shown text where it first departs
// from the end text and uses AllOf to check that the rest is filler. The direct tests pin exact
// strings for tags, start text and multi-byte characters.
bool AllOf(const std::string& text, const std::string& allowed) {
    return text.find_first_not_of(allowed) == std::string::npos;
}

struct RevealCase {
    const char* name;
    const char* endText;
    TextRevealOptions options;
    const char* fillerCharacters;

    friend void PrintTo(const RevealCase& c, std::ostream* out) { *out << c.name; }
};

class TextRevealTween : public ::testing::TestWithParam<RevealCase> {};

TEST_P(TextRevealTween, EndsExactlyOnItsTextAndScramblesOnlyTheUnrevealedPart) {
    const RevealCase& c = GetParam();
    Engine engine;
    TextLabel& label = engine.GetScene().CreateObject("lvlReward").AddComponent<TextLabel>();
    // Shorter than the end texts, yet the shown text must have the full end length from the first
    // frame.
    label.text = "0";
    const std::string end = c.endText;
    bool completed = false;
    std::string first;
    Tween::Text(label, label, end, 2.5, c.options).OnComplete([&] { completed = true; });
    // 24 ticks reach 2.4 s of 2.5 s; the one after the loop completes the tween.
    for (int frame = 0; frame < 24; ++frame) {
        engine.Tick(0.1);
        const std::string& shown = label.text;
        ASSERT_EQ(shown.size(), end.size()) << c.name << " at frame " << frame << ": " << shown;
        // Every character is either the end text's own (revealed from the front) or filler.
        std::size_t revealed = 0;
        // A random digit may match the end text by chance and lengthen this run; what follows is
        // still checked.
        while (revealed < end.size() && shown[revealed] == end[revealed]) {
            ++revealed;
        }
        EXPECT_TRUE(AllOf(shown.substr(revealed), c.fillerCharacters)) << c.name << ": " << shown;
        if (frame == 0) {
            first = shown;
        }
    }
    EXPECT_FALSE(completed);
    engine.Tick(0.1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(label.text, end);
    EXPECT_NE(first, end) << c.name;
}

// Both end texts begin with a space, which is no filler character, so a scrambled first place
// cannot match by luck. Characters given in the options replace the digits.
INSTANTIATE_TEST_SUITE_P(
    Reveals, TextRevealTween,
    ::testing::Values(RevealCase{"Numerals", " 12500", {true, ScrambleMode::Numerals, ""}, "0123456789"},
                      RevealCase{"GivenCharacters", " 500", {true, ScrambleMode::Numerals, "00"}, "0"}),
    [](const ::testing::TestParamInfo<RevealCase>& info) { return std::string(info.param.name); });

TEST(TextReveal, RichTextTagsStayWholeAndCountNoCharacter) {
    TextReveal reveal("", "<color=#ffcc00>+300</color>", {true, ScrambleMode::Numerals, "7"}, 1);
    EXPECT_EQ(reveal.At(0), "<color=#ffcc00>7777</color>");
    // Half of the four visible characters are revealed, "+3"; two fillers follow.
    EXPECT_EQ(reveal.At(0.5f), "<color=#ffcc00>+377</color>");
    EXPECT_EQ(reveal.At(1), "<color=#ffcc00>+300</color>");

    TextReveal plain("", "<b>5</b>", {false, ScrambleMode::Numerals, "1"}, 1);
    EXPECT_EQ(plain.At(0), "11111111");  // without rich text the tags are characters like any other
}

TEST(TextReveal, WithoutScrambleShowsTheStartTextBehindTheRevealAndKeepsCodePointsWhole) {
    TextReveal reveal("abcdef", "€1234", {}, 1);
    EXPECT_EQ(reveal.At(0), "abcdef");
    // A fifth of five characters is one. The euro sign takes three bytes in UTF-8 but replaces a
    // single letter.
    EXPECT_EQ(reveal.At(0.2f), "€bcdef");
    EXPECT_EQ(reveal.At(0.6f), "€12def");
    // The start text is one letter longer; its leftover "f" goes at the end.
    EXPECT_EQ(reveal.At(1), "€1234");
}

}  // namespace
}  // namespace furrow
