/*
 * Follows interface text from markup to placed glyphs: RichText splits it into styled runs,
 * TextLayout decodes and wraps them into a block, and FontLibrary supplies the glyph atlases. The
 * parsing and decoding tests need no fonts. The others share a fixture that loads the fonts and is
 * skipped when they are not installed. The last test lays labels out through TextBlockCache, with
 * EndFrame marking where one frame stops and the next begins.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/ui/font_atlas.h"
#include "desktop/ui/font_library.h"
#include "desktop/ui/rich_text.h"
#include "desktop/ui/text_block_cache.h"
#include "desktop/ui/text_layout.h"

namespace furrow {
namespace {

TEST(RichText, SplitsStyledRunsAndNestsTags) {
    // The space between the closing bold tag and the size tag becomes a run of its own, which
    // makes five.
    const auto runs = RichText::Parse("Cash <b>1000 <color=#FFD54A>coins</color></b> <size=20>small</size>");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Cash ");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "1000 ");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_FALSE(runs[1].color.has_value());
    EXPECT_EQ(runs[2].text, "coins");
    EXPECT_TRUE(runs[2].bold);
    ASSERT_TRUE(runs[2].color.has_value());
    EXPECT_NEAR(runs[2].color->r, 1.0f, 1e-6);
    // Two hex digits make one channel: D5 is 213, and 213 / 255 is about 0.835.
    EXPECT_NEAR(runs[2].color->g, 0xD5 / 255.0f, 1e-6);
    EXPECT_EQ(runs[3].text, " ");
    EXPECT_EQ(runs[4].text, "small");
    EXPECT_EQ(runs[4].size, 20.0f);
    EXPECT_FALSE(runs[4].bold);
}

TEST(RichText, KeepsWhatIsNotAWellFormedTagAsTyped) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // A tag that is unknown, has a bad value or closes nothing stays in the text. An opening tag
    // that is valid but never closed still counts as a tag and is not shown.
    const Case cases[] = {
        {"a < b", "a < b"},
        {"<u>x</u>", "<u>x</u>"},
        {"</b>x", "</b>x"},
        {"<color=red>x</color>", "<color=red>x</color>"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<size=0>x", "<size=0>x"},
        {"<size=big>x", "<size=big>x"},
        {"<b>open", "open"},
        {"x<b", "x<b"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Joining the runs compares the visible text alone, however it was split.
        for (const TextRun& run : RichText::Parse(c.text)) {
            shown += run.text;
        }
        EXPECT_EQ(shown, c.shown) << c.text;
    }
    // With false as the second argument tags are not read, so the whole text is one run.
    const auto plain = RichText::Parse("<b>bold</b>", false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "<b>bold</b>");
}

TEST(TextLayout, DecodesUtf8AndReplacesBrokenSequences) {
    EXPECT_EQ(TextLayout::DecodeUtf8("A\xC3\xA9\xE2\x82\xAC"), (std::u32string{U'A', U'\u00E9', U'\u20AC'}));
    // The lead byte C3 promises a second byte that never comes, and one replacement character
    // stands in for it.
    EXPECT_EQ(TextLayout::DecodeUtf8("a\xC3"), (std::u32string{U'a', U'\uFFFD'}));
    // The literal is split because a hex escape takes in as many hex digits as follow, and b is
    // one.
    EXPECT_EQ(TextLayout::DecodeUtf8("\xFF"
                                     "b"),
              (std::u32string{U'\uFFFD', U'b'}));
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so fonts_ is never dereferenced
        // while empty.
        if (!std::filesystem::exists(std::filesystem::path(FontLibrary::kDefaultFolder) / "DejaVuSans.ttf")) {
            GTEST_SKIP() << "DejaVu fonts (fonts-dejavu-core) are not installed";
        }
        fonts_.emplace();
    }

    // Lays out marked-up text at base size 20 in white; a size tag overrides that size for its own
    // run.
    TextBlock Lay(const std::string& text, ScreenRect box, TextAlignment alignment = TextAlignment::TopLeft) {
        return TextLayout::Layout(*fonts_, RichText::Parse(text), 20, {1, 1, 1, 1}, alignment, box, 1);
    }

    std::optional<FontLibrary> fonts_;
};

TEST_F(FontTest, WrapsBetweenWordsBreaksAtNewlinesAndAligns) {
    const TextBlock one = Lay("Harvest the wheat", {0, 0, 1000, 100});
    EXPECT_EQ(one.lineCount, 1);
    // The box is measured from the unwrapped line, so the test needs no fixed pixel width for this
    // font.
    const TextBlock wrapped = Lay("Harvest the wheat", {0, 0, one.bounds.width * 0.7f, 100});
    EXPECT_EQ(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.bounds.width, one.bounds.width * 0.7f);
    // The empty line between the two newlines counts: a, b, nothing, c.
    EXPECT_EQ(Lay("a\nb\n\nc", {0, 0, 1000, 100}).lineCount, 4);
    // A word wider than the box breaks between letters instead of running out of it.
    const TextBlock narrow = Lay("Wheat", {0, 0, 25, 200});
    EXPECT_GT(narrow.lineCount, 1);
    EXPECT_LE(narrow.bounds.width, 25.0f);

    const ScreenRect box{100, 50, 400, 200};
    const TextBlock centred = Lay("Pause", box, TextAlignment::MiddleCenter);
    EXPECT_NEAR(centred.bounds.Center().x, box.Center().x, 1.0f);
    EXPECT_NEAR(centred.bounds.Center().y, box.Center().y, 1.0f);
    const TextBlock right = Lay("Pause", box, TextAlignment::BottomRight);
    EXPECT_NEAR(right.bounds.Right(), box.Right(), 1.0f);
    EXPECT_NEAR(right.bounds.Bottom(), box.Bottom(), 1.0f);
}

TEST_F(FontTest, SizeTagsAndBoldUseTheirOwnAtlasesAndUnknownCharactersFallBack) {
    const TextBlock block = Lay("a<size=40>b</size><b>c</b>", {0, 0, 1000, 100});
    ASSERT_EQ(block.glyphs.size(), 3u);
    EXPECT_EQ(block.glyphs[0].atlas->PixelSize(), 20);
    EXPECT_EQ(block.glyphs[1].atlas->PixelSize(), 40);
    // The sizes are equal here, so the differing atlas comes from the bold style alone.
    EXPECT_NE(block.glyphs[2].atlas, block.glyphs[0].atlas);
    EXPECT_EQ(block.glyphs[0].pen.y, block.glyphs[1].pen.y) << "one baseline for the whole line";

    const FontAtlas& atlas = fonts_->Atlas(false, false, 20);
    // Comparing addresses shows that a character the font lacks gets the very glyph of the
    // question mark, not a copy that looks alike.
    EXPECT_EQ(&atlas.Find(U'\u4E2D'), &atlas.Find(U'?'));
    EXPECT_NE(&atlas.Find(U'\u20AC'), &atlas.Find(U'?'));
    EXPECT_GT(atlas.Find(U'W').advance, atlas.Find(U'i').advance);
}

// Once a texture holds its pixels an atlas gives their memory back, and still places its glyphs.
TEST_F(FontTest, AReleasedAtlasHoldsNoPixelsAndKeepsItsGlyphs) {
    const FontAtlas& atlas = fonts_->Atlas(false, false, 48);
    // The bitmap holds one byte per pixel.
    ASSERT_EQ(atlas.Bitmap().size(), static_cast<std::size_t>(atlas.Width() * atlas.Height()));
    const float advance = atlas.Find(U'W').advance;
    fonts_->ReleaseBitmap(atlas);
    // Capacity is checked because a vector that was merely cleared has size zero but still holds
    // its memory.
    EXPECT_EQ(atlas.Bitmap().capacity(), 0u);
    EXPECT_EQ(atlas.Find(U'W').advance, advance);
}

// A label laid out as it was last frame keeps its block; any input that changes lays it out anew.
TEST_F(FontTest, TheTextCacheLaysALabelOutAgainOnlyWhenItChanges) {
    TextBlockCache cache;
    TextLabel label;
    label.text = "2:55";
    const ScreenRect box{0, 0, 200, 60};
    const TextBlock* first = &cache.Layout(*fonts_, label, box, 1);
    cache.EndFrame();
    // The same address means the block was reused, not laid out again with an equal result.
    EXPECT_EQ(&cache.Layout(*fonts_, label, box, 1), first);
    // Copied as a number now, while the block is known to be current, for the comparison after the
    // label has changed.
    const float clockAt255 = first->glyphs.back().pen.x;
    cache.EndFrame();

    label.text = "2:54";
    EXPECT_EQ(cache.Layout(*fonts_, label, box, 1).glyphs.size(), 4u);
    cache.EndFrame();
    // Widening the box from 200 to 400 moves its centre from 100 to 200.
    const float wide = cache.Layout(*fonts_, label, {0, 0, 400, 60}, 1).glyphs.back().pen.x;
    EXPECT_GT(wide, clockAt255) << "a wider box centres the text further right";
    cache.EndFrame();
    label.color = {1, 0, 0, 1};
    EXPECT_EQ(cache.Layout(*fonts_, label, box, 1).glyphs.back().color, label.color);
}

}  // namespace
}  // namespace furrow
