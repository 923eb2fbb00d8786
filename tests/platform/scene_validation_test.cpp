// Broken scene files: every error names the file, the JSON path and what was expected, and a
// broken file never brings anything to life.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "scene_fixture.h"

namespace furrow::test {
namespace {

// One row of the table: text is the scene file and messages the complete list of errors it must
// give, in order. The row is known by what, both in the test's name and in failure output.
struct BrokenCase {
    const char* what;
    std::string text;
    std::vector<std::string> messages;
};

// GoogleTest finds this overload through the argument's namespace and prints the parameter with
// it; without it a failure would show the struct as raw bytes.
void PrintTo(const BrokenCase& broken, std::ostream* out) {
    *out << broken.what;
}

// A scene of a top object "pausePanel" (for Dashboard's required field) and an object "A" with a
// Dashboard of the given fields.
std::string DashboardScene(const std::string& fields, const std::string& moreObjects = "") {
    return R"({"objects": [{"name": "pausePanel"}, )" + moreObjects +
           R"({"name": "A", "components": [{"type": "Dashboard", "fields": {"pausePanel": "@pausePanel", )" +
           fields + "}}]}]}";
}

// The rows run from text that is not JSON, through wrong shapes and values, to references, prefabs
// and grids. Syntax errors carry a line and column, later ones a JSON path such as
// objects[0].name. Columns count from 1 and point at the offending token: in {"objects": [} the
// bracket is character 13, so the stray brace is column 14. The row with the NUL byte states its
// length, 33, because a string made from the bare literal would end at the NUL: 15 characters, the
// NUL, then 17 more.
const BrokenCase kBrokenCases[] = {
    {"malformed JSON",
     R"({"objects": [})",
     {"field.json: line 1, column 14: malformed JSON: syntax error while parsing value - unexpected '}'; "
      "expected "
      "'[', '{', or a literal"}},
    {"number beyond a double",
     R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
     {"field.json: line 1, column 41: malformed JSON: the number 1e999 is too large"}},
    {"number beyond a double after a string with a number in it",
     R"({"objects": [{"name": "1e999", "position": [0, -1e400, 0]}]})",
     {"field.json: line 1, column 48: malformed JSON: the number -1e400 is too large"}},
    {"text after a NUL byte, which the JSON library takes for the end",
     std::string("{\"objects\": []}\0{\"objects\": [{}]}", 33),
     {"field.json: line 1, column 16: malformed JSON: a NUL byte"}},
    {"key twice in one object",
     "{\"objects\": [{\"name\": \"A\",\n  \"tag\": \"Player\", \"name\": \"B\"}]}",
     {"field.json: line 2, column 20: malformed JSON: duplicate key \"name\" (first at line 1, column 15)"}},
    {"key twice, once escaped",
     R"({"objects": [], "obj\u0065cts": []})",
     {"field.json: line 1, column 17: malformed JSON: duplicate key \"objects\" (first at line 1, column "
      "2)"}},
    {"top is not an object", "[1, 2]", {"field.json: (top): expected an object, found an array"}},
    {"objects missing",
     "{}",
     {R"(field.json: (top): missing "objects" (the list of the scene's top objects))"}},
    {"objects not a list",
     R"({"objects": {"name": "A"}})",
     {"field.json: objects: expected a list of objects, found an object"}},
    {"unknown key",
     R"({"objects": [{"name": "A", "colour": 1}]})",
     {R"(field.json: objects[0].colour: unknown key "colour" (expected name, tag, active, position, rotation, )"
      "scale, prefab, grid, components, children)"}},
    {"name missing", R"({"objects": [{"tag": "Player"}]})", {R"(field.json: objects[0]: missing "name")"}},
    {"name with a slash",
     R"({"objects": [{"name": "Canvas/pause"}]})",
     {"field.json: objects[0].name: object names must not be empty or hold '/' or ':' (they are path "
      "steps)"}},
    {"position of two numbers",
     R"({"objects": [{"name": "A", "position": [1, 2]}]})",
     {"field.json: objects[0].position: expected [x, y, z], found an array of 2"}},
    {"active not a boolean",
     R"({"objects": [{"name": "A", "active": "yes"}]})",
     {"field.json: objects[0].active: expected true or false, found a string"}},
    {"unknown component type",
     R"({"objects": [{"name": "A", "components": [{"type": "Gauje"}]}]})",
     {R"(field.json: objects[0].components[0].type: unknown component type "Gauje" (did you mean "Gauge", )"
      R"("Image", "Camera"?))"}},
    {"unknown field",
     R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "fields": {"levle": 1}}]}]})",
     {R"(field.json: objects[0].components[0].fields.levle: unknown field "levle" of Gauge (did you mean "level"?))"}},
    {"string for a float",
     R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "fields": {"level": "full"}}]}]})",
     {"field.json: objects[0].components[0].fields.level: expected a number, found a string"}},
    {"fraction for an int",
     DashboardScene(R"("laps": 2.5)"),
     {"field.json: objects[1].components[0].fields.laps: expected a whole number, found a number with a "
      "fraction"}},
    {"int out of range",
     DashboardScene(R"("laps": 3000000000)"),
     {"field.json: objects[1].components[0].fields.laps: whole number out of range"}},
    {"bad item of a list",
     DashboardScene(R"("prices": [1, "two"])"),
     {"field.json: objects[1].components[0].fields.prices[1]: expected a whole number, found a string"}},
    {"single value for a list",
     DashboardScene(R"("prices": 5)"),
     {"field.json: objects[1].components[0].fields.prices: expected a list of a whole number, found a whole "
      "number"}},
    {"colour channel above 1",
     DashboardScene(R"("tint": [2, 0, 0])"),
     {"field.json: objects[1].components[0].fields.tint: colour channels run from 0 to 1"}},
    {"dangling reference",
     DashboardScene(R"("levels": ["@Canvas/Level1"])"),
     {R"(field.json: objects[1].components[0].fields.levels[0]: dangling reference "@Canvas/Level1": the top of )"
      R"(the scene has no child "Canvas")"}},
    {"reference without @",
     R"({"objects": [{"name": "A", "components": [{"type": "Dashboard",
         "fields": {"pausePanel": "pausePanel"}}]}]})",
     {R"(field.json: objects[0].components[0].fields.pausePanel: expected an object reference like )"
      R"("@Canvas/pausePanel", or null, found a string)"}},
    {"component named for an object field",
     R"({"objects": [{"name": "A", "components": [{"type": "Dashboard",
         "fields": {"pausePanel": "@A:Dashboard"}}]}]})",
     {R"(field.json: objects[0].components[0].fields.pausePanel: expected an object reference; ":Type" names a )"
      "component"}},
    {"reference to the wrong component type",
     DashboardScene(R"("fuelGauge": "@Tractor0:Motor")",
                    R"({"name": "Tractor0", "components": [{"type": "Motor"}]}, )"),
     {"field.json: objects[2].components[0].fields.fuelGauge: expected a Gauge, found a Motor"}},
    {"component reference to an object without one",
     DashboardScene(R"("fuelGauge": "@pausePanel")"),
     {R"(field.json: objects[1].components[0].fields.fuelGauge: dangling reference "@pausePanel": pausePanel has )"
      "no Gauge"}},
    {"required field left empty",
     R"({"objects": [{"name": "A", "components": [{"type": "Dashboard"}]}]})",
     {R"(field.json: objects[0].components[0]: required field "pausePanel" of Dashboard on A is not set)"}},
    {"required field set to null",
     R"({"objects": [{"name": "A", "components": [{"type": "Dashboard", "fields": {"pausePanel": null}}]}]})",
     {R"(field.json: objects[0].components[0]: required field "pausePanel" of Dashboard on A is not set)"}},
    {"required field with a dangling reference, reported once",
     R"({"objects": [{"name": "A", "components": [{"type": "Dashboard",
         "fields": {"pausePanel": "@Canvas/pausePanel"}}]}]})",
     {R"(field.json: objects[0].components[0].fields.pausePanel: dangling reference "@Canvas/pausePanel": the top )"
      R"(of the scene has no child "Canvas")"}},
    {"duplicate siblings on a path",
     R"({"objects": [{"name": "Canvas", "children": [{"name": "pausePanel"}, {"name": "pausePanel"}]},
         {"name": "A", "components": [{"type": "Dashboard", "fields": {"pausePanel": "@Canvas/pausePanel"}}]}]})",
     {R"(field.json: objects[1].components[0].fields.pausePanel: dangling reference "@Canvas/pausePanel": Canvas )"
      R"(has 2 children named "pausePanel"; a path through them needs unique sibling names)"}},
    {"**/ name that is not unique",
     R"({"objects": [{"name": "Level1", "children": [{"name": "spawnPoint"}]},
         {"name": "Level2", "children": [{"name": "spawnPoint"}]},
         {"name": "A", "components": [{"type": "Dashboard", "fields": {"pausePanel": "@**/spawnPoint"}}]}]})",
     {R"(field.json: objects[2].components[0].fields.pausePanel: dangling reference "@**/spawnPoint": 2 objects )"
      R"(are named "spawnPoint"; a **/ path needs a unique name)"}},
    {"unknown prefab",
     R"({"objects": [{"prefab": "pumkin"}]})",
     {R"(field.json: objects[0]: unknown prefab "pumkin" (no prefabs/pumkin.json))"}},
    {"prefab name that is a path",
     R"({"objects": [{"prefab": "../scenes/Startup"}]})",
     {"field.json: objects[0].prefab: prefab names are letters, digits, '_' and '-' (the file "
      "assets/prefabs/NAME.json)"}},
    {"prefab that contains itself",
     R"({"objects": [{"prefab": "loopA"}]})",
     {R"(prefabs/loopB.json: children[0]: prefab "loopA" contains itself (loopA -> loopB -> loopA))"}},
    {"prefab with errors",
     R"({"objects": [{"prefab": "bent"}]})",
     {R"(field.json: objects[0]: prefab "bent" has errors (listed with its file))",
      R"(prefabs/bent.json: colour: unknown key "colour" (expected name, tag, active, position, rotation, scale, )"
      "prefab, grid, components, children)"}},
    {"grid without rows",
     R"({"objects": [{"name": "Field", "grid": {"prefab": "crop", "columns": 3}}]})",
     {R"(field.json: objects[0].grid: missing "rows")"}},
    {"grid of zero columns",
     R"({"objects": [{"name": "Field", "grid": {"prefab": "crop", "rows": 2, "columns": 0}}]})",
     {"field.json: objects[0].grid.columns: expected a whole number from 1 to 1000"}},
    {"negative jitter",
     R"({"objects": [{"name": "Field", "grid": {"prefab": "crop", "rows": 1, "columns": 1, "jitter": -1}}]})",
     {"field.json: objects[0].grid.jitter: expected a distance of 0 or more"}},
};

// Holds no state; each row of the table becomes a test of its own with the row as parameter.
class BrokenSceneTest : public ::testing::TestWithParam<BrokenCase> {};

// Every row gets a new fixture with the same four prefabs, whether it uses them or not. The whole
// list of messages is compared, so an extra, missing or reordered error fails the row. That is how
// a required field with a dangling reference is shown to give one error, without a second one
// about being unset.
TEST_P(BrokenSceneTest, ReportsEveryErrorWithFilePathAndExpectation) {
    SceneBuildFixture fixture;
    fixture.prefabs.Add("crop", R"({"name": "crop"})");
    fixture.prefabs.Add("loopA", R"({"name": "a", "children": [{"prefab": "loopB"}]})");
    // Closes the loop, as loopA needs loopB and loopB needs loopA again. The error is expected at
    // this prefab's children[0], where the repeat is met, and names the whole chain.
    fixture.prefabs.Add("loopB", R"({"name": "b", "children": [{"prefab": "loopA"}]})");
    // Has one unknown key. A scene that uses it gets two messages, its own and then the prefab's;
    // rows that do not use it expect none from it.
    fixture.prefabs.Add("bent", R"({"name": "bent", "colour": 1})");
    EXPECT_EQ(SceneBuildFixture::Messages(fixture.Build(GetParam().text)), GetParam().messages);
}

// Test names may hold letters, digits and underscores, so any other character becomes an
// underscore: "name missing" turns into name_missing. GoogleTest needs unique names, so two rows
// must still differ after this.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenSceneTest, ::testing::ValuesIn(kBrokenCases), [](const auto& info) {
    std::string name;
    for (char c : std::string(info.param.what)) {
        // The cast is needed because isalnum is undefined for most negative values, and a plain
        // char can be negative.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

TEST(SceneValidationTest, ReportsEveryErrorOfAFileNotOnlyTheFirst) {
    SceneBuildFixture fixture;
    const BuiltScene built = fixture.Build(R"({"objects": [
        {"name": "A", "components": [{"type": "Gauge", "fields": {"level": true}}]},
        {"name": "B", "components": [{"type": "Nothing"}]}]})");
    // One error comes from each object: a boolean for a number, and an unknown type. Build returns
    // parse errors without going on to the builder, so a count of 2 also shows that both are found
    // in the same step.
    EXPECT_EQ(built.errors.size(), 2u);
}

// One row for each limit tested. It has a single message because just the first error is compared.
// A row changes at most the limit it is about and leaves the others at their defaults.
struct LimitCase {
    const char* what;
    SceneLimits limits;
    std::string text;
    std::string message;
};

// Makes that many opening brackets and as many closing ones, so Nested(3) is [[[]]]. The depth
// must not be negative, as the cast would turn it into a huge size.
std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(SceneValidationTest, RefusesFilesBeyondTheLimitsBeforeTheyCostMemoryOrStack) {
    // The expected numbers follow from the texts. Size: 23 characters before the name, 100 in it
    // and 4 after it make 127 bytes. Depth: six levels are open before the nested lists, which
    // start at column 81, so their 95th bracket opens level 101 at column 175. Objects: 3 rows of
    // 4 crops make 12, over the limit of 10. Prefabs: deep3 holds deep2, which holds deep1, so the
    // third level is met at children[0] of deep2.
    const LimitCase cases[] = {
        {"size", SceneLimits{.maxFileBytes = 64},
         R"({"objects": [{"name": ")" + std::string(100, 'x') + R"("}]})",
         "field.json: (top): file is 127 bytes; the limit is 64"},
        // Far deeper than the parser's own stack could take if it ever saw it.
        {"depth", SceneLimits{},
         R"({"objects": [{"name": "A", "components": [{"type": "Gauge", "fields": {"level": )" +
             Nested(200000) + "}}]}]}",
         "field.json: line 1, column 175: nested deeper than 100 levels"},
        {"objects", SceneLimits{.maxObjects = 10},
         R"({"objects": [{"name": "Field", "grid": {"prefab": "crop", "rows": 3, "columns": 4}}]})",
         "field.json: objects[0].grid: more than 10 objects once prefabs and grids are expanded; the scene "
         "is too "
         "large to load"},
        {"prefab nesting", SceneLimits{.maxPrefabNesting = 2}, R"({"objects": [{"prefab": "deep3"}]})",
         "prefabs/deep2.json: children[0]: prefabs nested more than 2 deep"},
    };
    for (const LimitCase& limit : cases) {
        SceneBuildFixture fixture;
        // Must come before Build, which hands the fixture's limits to the parser and the builder
        // when it is called.
        fixture.limits = limit.limits;
        fixture.prefabs.Add("crop", R"({"name": "crop"})");
        fixture.prefabs.Add("deep1", R"({"name": "d1"})");
        fixture.prefabs.Add("deep2", R"({"name": "d2", "children": [{"prefab": "deep1"}]})");
        fixture.prefabs.Add("deep3", R"({"name": "d3", "children": [{"prefab": "deep2"}]})");
        const BuiltScene built = fixture.Build(limit.text);
        // Calling front() on an empty list is undefined, so this has to end the test, which also
        // skips the remaining rows.
        ASSERT_FALSE(built.errors.empty()) << limit.what;
        // Later errors are not compared, so a row may cause more than one.
        EXPECT_EQ(built.errors.front().ToString(), limit.message) << limit.what;
        // Accepts leftover objects as long as the result does not report itself as Ok.
        EXPECT_TRUE(built.objects.empty() || !built.Ok()) << limit.what;
    }
}

}  // namespace
}  // namespace furrow::test
