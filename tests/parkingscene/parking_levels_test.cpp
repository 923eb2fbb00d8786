// The shipped parking levels rise in difficulty (each one is played to its end in tests/levels).
#include <gtest/gtest.h>

#include "parking/lvl_parking_info.h"
#include "parking_scene_fixture.h"

namespace furrow {
namespace {

using testing::ParkingSceneFixture;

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
