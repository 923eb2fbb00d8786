/*
 * Checks how texts are looked up by key, filled with values and read from language files, and how
 * scenes pick them up. Many tests make a table straight from JSON text; the file tests write
 * language files to a temporary folder and load one language laid over English. Problems come back
 * in a list beside the table, so the readable part of a broken file can still be used. The last
 * test puts a table into the engine before building, because the builder takes keyed texts from
 * there.
 */
#include "platform/text/string_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/scenes/scene_builder.h"
#include "platform/ui/text_label.h"
#include "scene_fixture.h"
#include "support/temp_folder.h"

namespace furrow::test {
namespace {

std::vector<std::string> Lines(const SceneErrors& errors) {
    std::vector<std::string> lines;
    for (const SceneError& error : errors) {
        lines.push_back(error.ToString());
    }
    return lines;
}

StringTable TableOf(const std::string& json) {
    SceneErrors problems;
    StringTable table = StringTable::FromText(json, "strings/en.json", problems);
    // The message after << is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << Lines(problems).front();
    return table;
}

TEST(StringTableTest, FormatPutsEachValueInItsPlaceAndLeavesTheRestAsTyped) {
    struct Case {
        const char* pattern;
        std::string expected;
    };
    // The values are 300 at index 0 and Cash at index 1. A placeholder is filled when its braces
    // hold exactly the index of a given value; the rest stays, so in {{0}} the inner part is
    // replaced and {300} remains.
    const Case cases[] = {
        {"You got {0} {1}!", "You got 300 Cash!"},
        {"{1} before {0}, {0} again", "Cash before 300, 300 again"},
        // No third value: the placeholder shows as typed, nothing is read past the values.
        {"{0} of {2}", "300 of {2}"},
        {"braces {} {x} {-1} { 0} {0", "braces {} {x} {-1} { 0} {0"},
        {"{{0}}", "{300}"},
        {"", ""},
        {"no values", "no values"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringTable::Fill(c.pattern, {300, "Cash"}), c.expected) << c.pattern;
    }
    const StringTable table = TableOf(R"({"daily.day": "Day {0}", "parking.seconds": "Sec"})");
    EXPECT_EQ(table.Format(TextKey{"daily.day", 1}, {7}), "Day 7");
    EXPECT_EQ(table.Text(TextKey{"parking.seconds"}), "Sec");
    // A key the table lacks shows as its name rather than as nothing.
    EXPECT_EQ(table.Text(TextKey{"home.play"}), "home.play");
    // The missing key's own name has no placeholders, so the two values go unused.
    EXPECT_EQ(table.Format(TextKey{"daily.youGot", 2}, {1, "x"}), "daily.youGot");
}

TEST(StringTableTest, BrokenFilesAreReportedWithTheirPlaceAndKeepWhatCouldBeRead) {
    struct Case {
        const char* json;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"{\"a\": \"A\",\n \"b\": }",
         {"strings/en.json: line 2, column 7: malformed JSON: syntax error while parsing value - unexpected "
          "'}'; expected '[', '{', or a literal"}},
        {R"(["a", "b"])", {"strings/en.json: (file): expected an object of keys and texts, found an array"}},
        {R"({"a": "A", "b": 5, "c": {"d": "D"}})",
         {"strings/en.json: b: expected a text, found a number",
          "strings/en.json: c: expected a text, found an object"}},
        {"{\"a\": \"A\",\n\"a\": \"B\"}",
         {"strings/en.json: line 2, column 1: malformed JSON: duplicate key \"a\" (first at line 1, column "
          "2)"}},
        {R"({"": "A", "a": "A"})", {"strings/en.json: \"\": a key may not be empty"}},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so the comparison covers that row's file alone.
        SceneErrors problems;
        const StringTable table = StringTable::FromText(c.json, "strings/en.json", problems);
        EXPECT_EQ(Lines(problems), c.problems) << c.json;
    }
    // The entry with a number is left out while its neighbour is kept, and Find gives null for the
    // one left out.
    SceneErrors problems;
    const StringTable table = StringTable::FromText(R"({"a": "A", "b": 5})", "strings/en.json", problems);
    ASSERT_NE(table.Find("a"), nullptr);
    EXPECT_EQ(*table.Find("a"), "A");
    EXPECT_EQ(table.Find("b"), nullptr);
}

TEST(StringTableTest, CheckNamesKeysTheCodeAsksForThatTheTableLacksOrCannotFill) {
    const StringTable table = TableOf(
        R"({"daily.day": "Day {0}", "daily.youGot": "You got {0} {1}!", "parking.seconds": "Sec {0}"})");
    // The number is how many values the game passes for that key. The first two match their texts.
    // The others give the two messages, in the order of this array: parking.seconds asks for {0}
    // but gets no values, and loading.failed is absent.
    const TextKey keys[] = {
        {"daily.day", 1}, {"daily.youGot", 2}, {"parking.seconds", 0}, {"loading.failed", 0}};
    EXPECT_EQ(Lines(table.Check(keys)),
              (std::vector<std::string>{
                  "strings/en.json: parking.seconds: the text asks for {0}; the game gives 0 values",
                  "strings/en.json: loading.failed: no such text; the game shows its key instead"}));
}

class StringFilesTest : public ::testing::Test {
protected:
    // The stream closes with the statement, so the file is complete before Load reads it.
    void Write(const std::string& name, const std::string& json) { std::ofstream(folder_ / name) << json; }
    StringTable Load(const std::string& language) {
        // Cleared so that the list describes the latest load and not those before it.
        problems_.clear();
        return StringTable::Load(folder_.Path(), language, problems_);
    }

    TempFolder folder_{"furrow-strings"};
    SceneErrors problems_;
};

TEST_F(StringFilesTest, ALanguageIsReadOverEnglishAndEveryGapIsReported) {
    Write("en.json", R"({"home.play": "PLAY", "home.quit": "QUIT", "daily.day": "Day {0}"})");
    // Covers two of the three English keys and adds one that English lacks, so one stray key and
    // one gap are expected.
    Write("xx.json", R"({"home.play": "SPIELEN", "daily.day": "Tag {0}", "home.plya": "?"})");

    const StringTable english = Load("");
    EXPECT_TRUE(problems_.empty());
    EXPECT_EQ(english.Language(), "en");
    EXPECT_EQ(*english.Find("home.play"), "PLAY");

    const StringTable other = Load("xx");
    EXPECT_EQ(other.Language(), "xx");
    EXPECT_EQ(other.File(), "strings/xx.json");
    EXPECT_EQ(other.BaseFile(), "strings/en.json");
    EXPECT_EQ(*other.Find("home.play"), "SPIELEN");
    EXPECT_EQ(other.Format(TextKey{"daily.day", 1}, {3}), "Tag 3");
    // The gap keeps its English text.
    EXPECT_EQ(*other.Find("home.quit"), "QUIT");
    EXPECT_EQ(Lines(problems_),
              (std::vector<std::string>{
                  "strings/xx.json: home.plya: not a key of strings/en.json",
                  "strings/xx.json: home.quit: no text in this language; the English one shows"}));

    struct Refused {
        const char* language;
        std::string problem;
    };
    // The code yy is well formed but has no file; the other two are refused for their form, with a
    // message that names the folder and not a file. Each falls back to English with exactly one
    // problem.
    const Refused refused[] = {
        {"yy", "strings/yy.json: (file): no such language here; the English texts show"},
        {"../en", "strings: (folder): \"../en\" is no language code; the English texts show"},
        {"EN", "strings: (folder): \"EN\" is no language code; the English texts show"},
    };
    for (const Refused& r : refused) {
        const StringTable table = Load(r.language);
        EXPECT_EQ(table.Language(), "en") << r.language;
        EXPECT_EQ(*table.Find("home.play"), "PLAY") << r.language;
        EXPECT_EQ(Lines(problems_), std::vector<std::string>{r.problem}) << r.language;
    }
}

TEST_F(StringFilesTest, WithoutTheEnglishFileTheTableIsEmptyAndSaysWhy) {
    // No file was written in this test, so even the English texts cannot be read.
    const StringTable table = Load("");
    EXPECT_TRUE(table.Empty());
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_EQ(problems_[0].path, "(file)");
    EXPECT_NE(problems_[0].message.find("cannot read"), std::string::npos);
}

TEST(KeyedSceneTextTest, AStringFieldTakesTheTextOfItsKeyAndAMissingKeyIsALoadErrorAtItsPath) {
    SceneBuildFixture fixture;
    SceneErrors problems;
    // Has to happen before Build, which passes the engine's strings to the builder. The label then
    // holds the finished text, PLAY, and not the key.
    fixture.engine.Strings() = StringTable::FromText(R"({"home.play": "PLAY"})", "strings/en.json", problems);

    BuiltScene built = fixture.Build(R"({"objects": [
        {"name": "Play", "components": [{"type": "TextLabel", "fields": {"text": {"key": "home.play"}}}]}]})");
    ASSERT_TRUE(built.Ok()) << fixture.Messages(built).front();
    EXPECT_EQ(built.objects[0]->GetComponent<TextLabel>()->text, "PLAY");

    struct Broken {
        const char* value;
        std::string error;
    };
    // A misspelt key, a key that is not a string, and a good key with an extra member beside it
    // are each refused at the field's path. The index is objects[1] because an object named Ok
    // stands first.
    const Broken broken[] = {
        {R"({"key": "home.plya"})",
         "home.json: objects[1].components[0].fields.text: no text \"home.plya\" in strings/en.json"},
        {R"({"key": 5})",
         "home.json: objects[1].components[0].fields.text: expected {\"key\": \"...\"}, the key of a text in "
         "the string table"},
        {R"({"key": "home.play", "x": 1})",
         "home.json: objects[1].components[0].fields.text: expected {\"key\": \"...\"}, the key of a text in "
         "the string table"},
    };
    for (const Broken& b : broken) {
        built = fixture.Build(std::string(R"({"objects": [{"name": "Ok"}, {"name": "Play", "components": [
            {"type": "TextLabel", "fields": {"text": )") +
                                  b.value + "}}]}]}",
                              "home.json");
        EXPECT_EQ(fixture.Messages(built), std::vector<std::string>{b.error}) << b.value;
    }
}

}  // namespace
}  // namespace furrow::test
