// The level start on the shipped career scene: for every level, which controls, bars and trigger
// objects are on, which tractor stands at the level's spawn point with which tool, and which load
// rides on the delivery trailer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "career/game_manager_script.h"
#include "career/lvl_data.h"
#include "career_scene_fixture.h"
#include "platform/scene_object.h"

namespace furrow {
namespace {

using testing::CareerSceneFixture;

// The garage tractor chosen for these starts; the delivery levels must ignore it.
constexpr int kChosen = 2;

struct LevelSetup {
    int level;
    // Tractor index placed at the spawn point, -1 for the levels played on foot.
    int tractor;
    // The tool switched on on the tractor, or nullptr.
    const char* tool;
    // The load on the delivery trailer, or nullptr.
    const char* load;
    // Objects switched on by the start beyond the level object (paths from the top).
    std::set<std::string> on;
};

const std::string kWork = "Canvas/progressBar";
const std::string kBonus = "Canvas/bonusBar";
const std::string kFuel = "Canvas/fuelBar";
const std::string kDrive = "tractorController";
const std::string kRoute = "tractorTriggerObject";
const std::string kMarket = "PickuPtriggerObject";

const LevelSetup kSetups[] = {
    {1, -1, nullptr, nullptr, {"TPSController", "Canvas/playerJoystick"}},
    {2, kChosen, nullptr, nullptr, {kRoute, kDrive}},
    {3, kChosen, "cutter", nullptr, {kDrive, kWork}},
    {4, kChosen, "seeder", nullptr, {kDrive, kWork}},
    {5, kChosen, "mower", nullptr, {kDrive, kWork}},
    {6, kChosen, "picker", nullptr, {kDrive, kWork}},
    {7, kChosen, nullptr, nullptr, {kDrive, kBonus, kRoute}},
    {8, 6, nullptr, "wheatLoad", {kDrive, kMarket}},
    {9, 6, nullptr, "animalsLoad", {kDrive, kMarket}},
    {10, kChosen, nullptr, nullptr, {kDrive, kBonus, kRoute}},
    {11, kChosen, "cutter", nullptr, {kDrive, kWork}},
    {12, kChosen, "sandTool", nullptr, {kDrive, kWork}},
    {13, kChosen, nullptr, nullptr, {kDrive, kFuel}},
    {14, kChosen, "waterTank", nullptr, {kDrive, kWork}},
    {15, kChosen, "cutter", nullptr, {kDrive, kWork}},
    {16, kChosen, nullptr, nullptr, {kDrive, kBonus, kRoute}},
    {17, kChosen, "mower", nullptr, {kDrive, kWork}},
    {18, 6, nullptr, "cottonLoad", {kDrive, kMarket}},
    {19, 6, nullptr, "milkLoad", {kDrive, kMarket}},
    {20,
     -1,
     nullptr,
     nullptr,
     {"TPSController", "Canvas/cashBar", "Canvas/LeftArow", "Canvas/RightArow", "Canvas/HouseBuyBtn"}},
};

// Everything the table switches, so that what a level leaves off is checked too.
const char* const kSwitched[] = {"TPSController",        "Canvas/playerJoystick", "tractorController",
                                 "Canvas/progressBar",   "Canvas/bonusBar",       "Canvas/fuelBar",
                                 "tractorTriggerObject", "PickuPtriggerObject",   "Canvas/cashBar",
                                 "Canvas/LeftArow",      "Canvas/RightArow",      "Canvas/HouseBuyBtn"};
const char* const kTools[] = {"sandTool", "cutter", "seeder", "mower", "picker", "waterTank"};
const char* const kLoads[] = {"wheatLoad", "animalsLoad", "cottonLoad", "milkLoad"};

class CareerSetupTest : public CareerSceneFixture, public ::testing::WithParamInterface<LevelSetup> {};

TEST_P(CareerSetupTest, SwitchesOnWhatTheLevelNeedsAndPlacesItsTractor) {
    const LevelSetup& setup = GetParam();
    StartLevel(setup.level, kChosen);
    GameManagerScript& manager = Manager();
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(harness.IsActive("Levels/Level" + std::to_string(n)), n == setup.level) << "Level" << n;
    }
    EXPECT_TRUE(harness.IsActive("Canvas/objectivePanel"));
    EXPECT_EQ(harness.Text("**/objectiveTxt"), manager.levelsInfo->objective);
    EXPECT_FALSE(manager.levelsInfo->objective.empty());
    EXPECT_EQ(LvlData::instance.Get(), manager.levelsInfo.Get());
    for (const char* path : kSwitched) {
        EXPECT_EQ(harness.IsActive(path), setup.on.contains(path)) << path;
    }
    EXPECT_EQ(harness.IsActive("tractorController/driveControls"), setup.on.contains(kDrive));

    for (int index = 0; index <= 6; ++index) {
        const std::string tractor = "Tractors/Tractor" + std::to_string(index);
        EXPECT_EQ(harness.IsActive(tractor), index == setup.tractor) << tractor;
    }
    if (setup.tractor < 0) {
        EXPECT_EQ(manager.activeTractor.Get(), nullptr);
        return;
    }
    const std::string tractor = "Tractors/Tractor" + std::to_string(setup.tractor);
    SceneObject& placed = harness.Get(tractor);
    EXPECT_EQ(manager.activeTractor.Get(), &placed);
    const Vec3 spawn = manager.levelsInfo->spawnPoint->Position();
    EXPECT_NEAR(placed.Position().x, spawn.x, 0.1f);
    EXPECT_NEAR(placed.Position().z, spawn.z, 0.1f);
    for (const char* tool : kTools) {
        const bool expected = setup.tool != nullptr && std::string(setup.tool) == tool;
        EXPECT_EQ(harness.IsActive(tractor + "/" + tool), expected) << tool;
    }
    for (const char* load : kLoads) {
        const bool expected = setup.load != nullptr && std::string(setup.load) == load;
        EXPECT_EQ(harness.IsActive(std::string("Tractors/Tractor6/trailer/") + load), expected) << load;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CareerSetupTest, ::testing::ValuesIn(kSetups),
                         [](const ::testing::TestParamInfo<LevelSetup>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace furrow
