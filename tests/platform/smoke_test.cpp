/*
 * Checks that a single tick brings the engine's frame count to 1.
 */
#include <gtest/gtest.h>

#include "platform/engine.h"

TEST(Smoke, Ticks) {
    furrow::Engine engine;
    engine.Tick(0.1);
    EXPECT_EQ(engine.GetTime().frameCount, 1);
}
