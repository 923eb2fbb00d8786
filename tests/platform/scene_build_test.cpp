// Building scenes from their files: field values of every kind, references by path, prefab
// overrides and grids of prefab instances.
#include <gtest/gtest.h>

#include <set>

#include "platform/scenes/scene_writer.h"
#include "scene_fixture.h"

namespace furrow::test {
namespace {

// Searches only the top level and returns the first match. A missing name throws, which fails the
// test with the name in the message instead of passing on a null. The object belongs to built, so
// the reference must not outlive it.
SceneObject& Top(BuiltScene& built, std::string_view name) {
    for (auto& object : built.objects) {
        if (object->Name() == name) {
            return *object;
        }
    }
    throw std::out_of_range("no top object " + std::string(name));
}

TEST(SceneBuildTest, SetsFieldsOfEveryKind) {
    SceneBuildFixture fixture;
    BuiltScene built = fixture.Build(R"({"objects": [
        {"name": "Canvas", "children": [{"name": "pausePanel", "active": false}]},
        {"name": "Levels", "children": [{"name": "Level1"}, {"name": "Level2"}]},
        {"name": "Hud", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2, "components": [
            {"type": "Gauge", "enabled": false, "fields": {"level": 0.25}},
            {"type": "Dashboard", "fields": {
                "pausePanel": "@Canvas/pausePanel", "fuelGauge": "@Hud", "levels": ["@Levels/Level1", "@Levels/Level2"],
                "title": "Farm", "laps": -3, "speed": 12, "isNight": true, "offset": [0.5, -1],
                "spawn": [4, 5, 6], "tint": "#FF8000", "weather": 2, "prices": [100, 250]}}]}]})");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list after a good build.
    ASSERT_TRUE(built.Ok()) << SceneBuildFixture::Messages(built).front();
    // Children count as well: Canvas and pausePanel, Levels with its two levels, and Hud.
    EXPECT_EQ(built.objectCount, 6u);
    SceneObject& hud = Top(built, "Hud");
    EXPECT_EQ(hud.Tag(), "Player");
    EXPECT_EQ(hud.LocalPosition(), Vec3(1, 2, 3));
    // A single number for the scale applies to all three axes.
    EXPECT_EQ(hud.LocalScale(), Vec3(2, 2, 2));
    // Yaw of 90 degrees turns the forward axis (-Z) to -X.
    const Vec3 forward = hud.LocalRotation() * Vec3(0, 0, -1);
    EXPECT_NEAR(forward.x, -1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_FALSE(Top(built, "Canvas").Child(0).ActiveSelf());

    const auto& dashboard = *hud.GetComponent<Dashboard>();
    const auto& gauge = *hud.GetComponent<Gauge>();
    EXPECT_FALSE(gauge.Enabled());
    EXPECT_FLOAT_EQ(gauge.level, 0.25f);
    EXPECT_EQ(dashboard.pausePanel.Get(), &Top(built, "Canvas").Child(0));
    // The text names the object Hud, but the field wants a Gauge, so it receives the component. It
    // also points back to the object that holds the Dashboard itself.
    EXPECT_EQ(dashboard.fuelGauge.Get(), &gauge);
    ASSERT_EQ(dashboard.levels.size(), 2u);
    EXPECT_EQ(dashboard.levels[1]->Name(), "Level2");
    EXPECT_EQ(dashboard.title, "Farm");
    EXPECT_EQ(dashboard.laps, -3);
    EXPECT_FLOAT_EQ(dashboard.speed, 12.0f);
    EXPECT_TRUE(dashboard.isNight);
    EXPECT_EQ(dashboard.offset, Vec2(0.5f, -1));
    EXPECT_EQ(dashboard.spawn, Vec3(4, 5, 6));
    // The green pair 80 is hexadecimal, so it is 128 out of 255, about 0.502.
    EXPECT_FLOAT_EQ(dashboard.tint.g, 128.0f / 255.0f);
    // The file gives the enum as its number, 2.
    EXPECT_EQ(dashboard.weather, Weather::Stormy);
    EXPECT_EQ(dashboard.prices, (std::vector<int>{100, 250}));
    // Nothing is alive before the scene adopts it.
    EXPECT_FALSE(dashboard.IsLive());
}

TEST(SceneBuildTest, ReferencesResolveToTheNamedObjectOrComponent) {
    SceneBuildFixture fixture;
    BuiltScene built = fixture.Build(R"({"objects": [
        {"name": "Canvas", "children": [
            {"name": "levelFailedPanel", "children": [{"name": "RestartButton", "components": [{"type": "Gauge"}]}]}]},
        {"name": "Tractor0", "components": [{"type": "Motor"}, {"type": "Gauge", "fields": {"level": 7}}]},
        {"name": "Probe", "children": [{"name": "Blade", "components": [{"type": "Gauge"}]}], "components": [
            {"type": "Dashboard", "fields": {"pausePanel": "@**/levelFailedPanel",
                                             "fuelGauge": "@Tractor0:Gauge",
                                             "levels": ["@**/levelFailedPanel/RestartButton", "@.", "@./Blade"]}}]},
        {"name": "Probe2", "components": [
            {"type": "Dashboard", "fields": {"pausePanel": "@Canvas", "fuelGauge": "@**/RestartButton"}}]}]})");
    ASSERT_TRUE(built.Ok()) << SceneBuildFixture::Messages(built).front();
    SceneObject& canvas = Top(built, "Canvas");
    SceneObject& probe = Top(built, "Probe");
    const auto& dashboard = *probe.GetComponent<Dashboard>();
    EXPECT_EQ(dashboard.pausePanel.Get(), &canvas.Child(0));
    // Motor comes first on Tractor0, so taking simply the first component would give the wrong
    // one.
    EXPECT_EQ(dashboard.fuelGauge.Get(), Top(built, "Tractor0").GetComponent<Gauge>());
    EXPECT_EQ(dashboard.levels[0].Get(), &canvas.Child(0).Child(0));
    EXPECT_EQ(dashboard.levels[1].Get(), &probe);
    EXPECT_EQ(dashboard.levels[2].Get(), &probe.Child(0));
    // Without ":Type" a component field takes the component of its own type on that object.
    EXPECT_EQ(Top(built, "Probe2").GetComponent<Dashboard>()->fuelGauge.Get(),
              canvas.Child(0).Child(0).GetComponent<Gauge>());
    // Reference fields name themselves when they are used empty.
    EXPECT_EQ(dashboard.fuelGauge.FieldName(), "fuelGauge");
}

// Registers three prefabs for each test: a tractor with components and children, a bare wheat, and
// a farm that contains a tractor under a name of its own. The key used in scene files, such as
// "tractor", is separate from the object's name, "Tractor".
class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.prefabs.Add("tractor", R"({"name": "Tractor", "tag": "Player", "components": [
            {"type": "Motor", "fields": {"power": 80}}, {"type": "Gauge", "fields": {"level": 1}}],
            "children": [{"name": "Cab", "position": [0, 2, 0], "components": [{"type": "Gauge"}]},
                         {"name": "Wheel", "position": [1, 0, 0]}]})");
        fixture.prefabs.Add("wheat", R"({"name": "wheat", "tag": "Wheat"})");
        fixture.prefabs.Add("farm",
                            R"({"name": "Farm", "children": [{"prefab": "tractor", "name": "Tractor0"}]})");
    }

    SceneBuildFixture fixture;
};

TEST_F(PrefabTest, InstancesTakeTheirOverridesAndLeaveThePrefabAlone) {
    // Overrides are matched by type for components and by name for children; whatever finds no
    // match is added. On Tractor0 the Motor and the Cab are changed in place, while the Dashboard
    // and the Plough are new.
    BuiltScene built = fixture.Build(R"({"objects": [
        {"prefab": "tractor", "name": "Tractor0", "position": [5, 0, 0], "components": [
            {"type": "Motor", "fields": {"power": 120}}, {"type": "Dashboard", "fields": {"pausePanel": "@Tractor0/Cab"}}],
         "children": [{"name": "Cab", "tag": "Glass", "components": [{"type": "Gauge", "fields": {"level": 3}}]},
                      {"name": "Plough"}]},
        {"prefab": "tractor", "name": "Tractor1"},
        {"prefab": "farm"}]})");
    ASSERT_TRUE(built.Ok()) << SceneBuildFixture::Messages(built).front();
    SceneObject& changed = Top(built, "Tractor0");
    SceneObject& plain = Top(built, "Tractor1");

    EXPECT_EQ(changed.LocalPosition(), Vec3(5, 0, 0));
    // The instance gives no tag, so the prefab's tag remains.
    EXPECT_EQ(changed.Tag(), "Player");
    EXPECT_FLOAT_EQ(changed.GetComponent<Motor>()->power, 120.0f);
    EXPECT_FLOAT_EQ(changed.GetComponent<Gauge>()->level, 1.0f);  // untouched fields keep the prefab's values
    // The path uses the instance's new name, and it must lead to this instance's own Cab, not to
    // one in another tractor.
    EXPECT_EQ(changed.GetComponent<Dashboard>()->pausePanel.Get(), &changed.Child(0));
    ASSERT_EQ(changed.ChildCount(), 3);
    EXPECT_EQ(changed.Child(0).Tag(), "Glass");
    // The override of Cab sets a tag but no position, so the prefab's height of 2 stays.
    EXPECT_EQ(changed.Child(0).LocalPosition(), Vec3(0, 2, 0));
    EXPECT_FLOAT_EQ(changed.Child(0).GetComponent<Gauge>()->level, 3.0f);
    // The prefab's children, Cab and Wheel, keep indices 0 and 1, and the added one goes after
    // them.
    EXPECT_EQ(changed.Child(2).Name(), "Plough");

    // Built from the same prefab after the changed instance, so a value written into the prefab by
    // mistake would show up here. The counts below check the same for the added Dashboard and
    // Plough.
    EXPECT_FLOAT_EQ(plain.GetComponent<Motor>()->power, 80.0f);
    EXPECT_EQ(plain.ComponentCount(), 2);
    EXPECT_EQ(plain.ChildCount(), 2);
    EXPECT_EQ(plain.Child(0).Tag(), "Untagged");

    // A prefab inside a prefab, named by its own instance.
    SceneObject& farm = Top(built, "Farm");
    EXPECT_EQ(farm.Child(0).Name(), "Tractor0");
    EXPECT_EQ(farm.Child(0).ChildCount(), 2);
    // Tractor0 has 3 objects from the prefab and the added Plough, Tractor1 has 3, and Farm has
    // itself plus a nested tractor of 3, which makes 11.
    EXPECT_EQ(built.objectCount, 3u + 1u + 2u + 1u + 1u + 2u + 1u);
}

TEST_F(PrefabTest, GridsLayRowsAlongZAndColumnsAlongX) {
    BuiltScene built = fixture.Build(R"({"objects": [
        {"name": "Field", "grid": {"prefab": "wheat", "rows": 3, "columns": 4, "spacing": [2, 1.5], "origin": [10, 0, 20]}}]})");
    ASSERT_TRUE(built.Ok());
    SceneObject& field = Top(built, "Field");
    ASSERT_EQ(field.ChildCount(), 12);
    // The twelve items and the Field that holds them.
    EXPECT_EQ(built.objectCount, 13u);
    const SceneObject& last = field.Child(11);
    // Without an itemName, the items are called "wheat" followed by their index, counted from
    // zero.
    EXPECT_EQ(last.Name(), "wheat11");
    EXPECT_EQ(last.Tag(), "Wheat");
    EXPECT_EQ(field.Child(0).LocalPosition(), Vec3(10, 0, 20));
    EXPECT_EQ(field.Child(1).LocalPosition(), Vec3(12, 0, 20));     // next column
    EXPECT_EQ(field.Child(4).LocalPosition(), Vec3(10, 0, 21.5f));  // next row
    // Item 11 is row 2, column 3, since 2 * 4 + 3 = 11. That gives x = 10 + 3 * 2 = 16 and z = 20
    // + 2 * 1.5 = 23.
    EXPECT_EQ(last.LocalPosition(), Vec3(16, 0, 23));
}

TEST_F(PrefabTest, GridJitterIsBoundedAndFixedByItsSeed) {
    // Builds a fresh scene for each call and returns copies of the positions, because the objects
    // go away with built when the lambda ends.
    auto positions = [&](int seed) {
        BuiltScene built =
            fixture.Build(R"({"objects": [{"name": "Field", "grid": {"prefab": "wheat", "rows": 10,
            "columns": 10, "spacing": [1, 1], "jitter": 0.3, "seed": )" +
                          std::to_string(seed) + R"(, "itemName": "Wheat"}}]})");
        // ASSERT_TRUE would not compile here, since it returns without a value and this lambda
        // returns a vector.
        EXPECT_TRUE(built.Ok());
        std::vector<Vec3> result;
        SceneObject& field = Top(built, "Field");
        EXPECT_EQ(field.Child(99).Name(), "Wheat99");
        for (int i = 0; i < field.ChildCount(); ++i) {
            result.push_back(field.Child(i).LocalPosition());
        }
        return result;
    };
    const std::vector<Vec3> first = positions(7);
    // Compared exactly, not within a tolerance: the same seed must give the same floats on each
    // build.
    EXPECT_EQ(first, positions(7));
    EXPECT_NE(first, positions(8));
    std::set<float> offsets;
    for (int i = 0; i < 100; ++i) {
        // Subtracts the item's place in the plain grid so that only the jitter remains. Item 23 is
        // column 3, row 2, so its plain place is (3, 0, 2).
        const Vec3 offset = first[static_cast<std::size_t>(i)] -
                            Vec3(static_cast<float>(i % 10), 0, static_cast<float>(i / 10));
        EXPECT_LE(std::abs(offset.x), 0.3f);
        EXPECT_LE(std::abs(offset.z), 0.3f);
        // Jitter moves items only across the ground, so the height must stay exactly zero.
        EXPECT_EQ(offset.y, 0.0f);
        offsets.insert(offset.x);
    }
    // The set drops duplicates. One offset shared by a whole column would leave just ten values,
    // so more than 90 shows that the items are moved individually; a few chance repeats are
    // allowed.
    EXPECT_GT(offsets.size(), 90u);
}

TEST(SceneWriterTest, WritingAndParsingAgainKeepsTheContent) {
    // Mixes settings that a writer could easily lose: inactive and disabled flags, a full grid, a
    // nested field value with a null in it, and a child given by prefab. Nothing is built from it,
    // so the prefabs it names need not be registered.
    const std::string text = R"({"objects": [
        {"name": "Field", "tag": "Crops", "active": false, "position": [1.5, 0, -2], "rotation": [0, 45, 0],
         "scale": [1, 2, 1], "grid": {"prefab": "wheat", "rows": 2, "columns": 3, "spacing": [2, 2],
         "origin": [0, 0, 1], "jitter": 0.25, "seed": 99, "itemName": "Wheat"},
         "components": [{"type": "Gauge", "enabled": false, "fields": {"level": 0.5, "odd": {"a": [1, null]}}}],
         "children": [{"prefab": "tractor", "name": "Tractor0", "scale": 3}]}]})";
    const SceneParser parser;
    SceneDescription first;
    // ParseScene returns its problems, so an empty result means success.
    ASSERT_TRUE(parser.ParseScene(text, "a.json", first).empty());
    SceneDescription second;
    ASSERT_TRUE(parser.ParseScene(SceneWriter::WriteScene(first), "b.json", second).empty());
    // Compares the parsed descriptions, not the text, so the writer is free to choose its own
    // layout and order of keys.
    EXPECT_TRUE(SameContent(first, second));
    // Changes one axis of a nested child to show that SameContent looks below the top level and
    // can answer no; without this, a comparison that is always true would pass the check above.
    second.objects[0].children[0].scale = Vec3(3, 3, 4);
    EXPECT_FALSE(SameContent(first, second));
}

}  // namespace
}  // namespace furrow::test
