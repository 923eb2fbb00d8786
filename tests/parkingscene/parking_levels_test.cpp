// The shipped parking scene played level by level: the tractor is driven through its controls round
// each level's obstacles into the bay, in the physics world, and stands there until the level is
// completed, within the time limit and without a hit.
#include <gtest/gtest.h>

#include <string>

#include "parking/lvl_parking_info.h"
#include "parking_scene_fixture.h"
#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"

namespace furrow {
namespace {

using testing::ParkingSceneFixture;

class ParkingLevelTest : public ParkingSceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ParkingLevelTest, IsParkedWithinTheTimeLimitWithoutAHit) {
    const int level = GetParam();
    StartLevel(level, level % 6);
    GameParkingController& controller = Controller();
    const float limit = controller.levelTime;
    ASSERT_GT(limit, 0);
    ConfirmObjective();
    DriveIntoTheBay(level);
    EXPECT_TRUE(harness.IsActive("Canvas/ParkingImage")) << "the hold started in the bay";
    harness.TickUntil([&] { return controller.isLevelCompleted; }, 5);
    EXPECT_TRUE(controller.isLevelCompleted);
    EXPECT_FALSE(controller.isLevelFailed);
    EXPECT_EQ(controller.LifeCounter(), 0) << "the way touches no obstacle";
    EXPECT_LT(controller.CurrentTime(), limit);
    EXPECT_GE(controller.StarsAchieved(), 1) << "took " << controller.CurrentTime() << " s of " << limit;
    EXPECT_EQ(harness.Prefs().GetInt(PrefsKeys::Starx(level)), controller.StarsAchieved());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ParkingLevelTest, ::testing::Range(1, 21),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// Harder levels give tighter bays, less time and fewer lives.
TEST_F(ParkingSceneFixture, LevelsGetHarderAsTheyRise) {
    float previousTime = 1e9f;
    int previousLife = 1000;
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE(level);
        StartLevel(level);
        const LvlParkingInfo& info = *Controller().levelParkingData;
        EXPECT_LT(info.levelTime, previousTime);
        EXPECT_LE(Controller().life, previousLife);
        previousTime = info.levelTime;
        previousLife = Controller().life;
    }
    EXPECT_EQ(previousLife, 0) << "the last levels forgive nothing";
}

}  // namespace
}  // namespace furrow
