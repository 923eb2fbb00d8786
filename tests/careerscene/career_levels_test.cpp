// The shipped career scene played level by level as a player would: the farmer walks with the
// stick and the tractor is driven through its throttle, brake and steering round the obstacles to
// each level's work objects, so every count goes through the physics triggers, and each level
// completes well within its time limit.
#include <gtest/gtest.h>

#include <string>

#include "career/game_manager_script.h"
#include "career/lvl_data.h"
#include "career_scene_fixture.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "progress/prefs_keys.h"
#include "scenario/player_autopilot.h"

namespace furrow {
namespace {

using testing::CareerSceneFixture;

// How each level is won: the farmer walks to the seat, the tractor visits every object of `tag`
// (nearest first), drives to the fuel pump and stands there, or the house is bought with its button.
enum class Play { Board, Visit, Park, Buy };

struct LevelPlay {
    int level;
    Play play;
    const char* tag;
    const char* goal;
};

constexpr LevelPlay kLevels[] = {
    {1, Play::Board, nullptr, "Levels/Level1/enterVehicle"},
    {2, Play::Visit, "PickupSandTool", nullptr},
    {3, Play::Visit, "Wheat", nullptr},
    {4, Play::Visit, "Seeds", nullptr},
    {5, Play::Visit, "Grass", nullptr},
    {6, Play::Visit, "PumpKin", nullptr},
    {7, Play::Visit, "Bonus", nullptr},
    {8, Play::Visit, "DropWheats", nullptr},
    {9, Play::Visit, "Animals", nullptr},
    {10, Play::Visit, "Bonus", nullptr},
    {11, Play::Visit, "Cotton", nullptr},
    {12, Play::Visit, "Sand", nullptr},
    {13, Play::Park, nullptr, "Levels/Level13/fuelPump"},
    {14, Play::Visit, "Water", nullptr},
    {15, Play::Visit, "Wheat", nullptr},
    {16, Play::Visit, "Bonus", nullptr},
    {17, Play::Visit, "Grass", nullptr},
    {18, Play::Visit, "SellCotton", nullptr},
    {19, Play::Visit, "MilkPack", nullptr},
    {20, Play::Buy, nullptr, nullptr},
};

class CareerLevelTest : public CareerSceneFixture, public ::testing::WithParamInterface<LevelPlay> {};

TEST_P(CareerLevelTest, IsCompletedThroughItsWorkWithinTheTimeLimit) {
    const LevelPlay& play = GetParam();
    if (play.play == Play::Buy) {
        harness.Prefs().SetInt(PrefsKeys::TotalEarning, 15000);
    }
    StartLevel(play.level);
    GameManagerScript& manager = Manager();
    const float limit = manager.levelTime;
    ASSERT_GT(limit, 0) << "level " << play.level;
    ConfirmObjective();

    PlayerAutopilot autopilot(harness);
    switch (play.play) {
        case Play::Board:
            // Climbing in switches the farmer off short of the seat, which ends the walk.
            autopilot.WalkTo(harness.Get(play.goal));
            EXPECT_FALSE(harness.IsActive("TPSController"));
            EXPECT_TRUE(harness.IsActive("defaultCam"));
            break;
        case Play::Visit:
            autopilot.Visit(play.tag, 0, PlayerAutopilot::Driving::Steered);
            break;
        case Play::Park:
            autopilot.DriveTo(harness.Get(play.goal), 0, PlayerAutopilot::Driving::Steered);
            harness.TickUntil([&] { return manager.isLevelCompleted; }, 20);
            break;
        case Play::Buy: {
            const UiPressResult press = harness.Press("Canvas/HouseBuyBtn");
            ASSERT_TRUE(press.pressed) << press.reason;
        } break;
    }
    harness.Tick(2);
    EXPECT_TRUE(manager.isLevelCompleted) << "level " << play.level;
    EXPECT_FALSE(manager.isLevelFailed);
    EXPECT_LT(manager.currentTime, limit) << "level " << play.level;
    EXPECT_GE(manager.starsAchieved, 2) << "level " << play.level << " took " << manager.currentTime << " s";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CareerLevelTest, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelPlay>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace furrow
