#include "desktop/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <optional>

namespace furrow {
namespace {

TEST(FramePacer, FramesStartOnAGridOfTheCapAndNeverBurstToCatchUp) {
    FramePacer pacer(50);
    EXPECT_DOUBLE_EQ(pacer.WaitFrom(0, false), 0);
    pacer.FrameStarted(0);
    // A quick frame waits out the interval; a frame that slept a little long keeps the grid.
    EXPECT_NEAR(pacer.WaitFrom(0.005, false), 0.015, 1e-9);
    pacer.FrameStarted(0.0203);
    EXPECT_NEAR(pacer.WaitFrom(0.03, false), 0.01, 1e-9);
    pacer.FrameStarted(0.04);
    // A frame slower than an interval starts the next one at once, and the grid starts afresh
    // from there rather than drawing the missed frames back to back.
    EXPECT_DOUBLE_EQ(pacer.WaitFrom(0.1, false), 0);
    pacer.FrameStarted(0.1);
    EXPECT_NEAR(pacer.WaitFrom(0.101, false), 0.019, 1e-9);
}

TEST(FramePacer, IdleFramesComeAtTheIdleRateAndUncappedFramesDoNotWait) {
    FramePacer capped(60);
    capped.FrameStarted(1);
    EXPECT_NEAR(capped.WaitFrom(1, true), 1 / FramePacer::kIdleRate, 1e-9);
    FramePacer slowCap(20);
    slowCap.FrameStarted(1);
    EXPECT_NEAR(slowCap.WaitFrom(1, true), 0.05, 1e-9);

    FramePacer uncapped(std::nullopt);
    uncapped.FrameStarted(1);
    EXPECT_DOUBLE_EQ(uncapped.WaitFrom(1.001, false), 0);
    EXPECT_NEAR(uncapped.WaitFrom(1, true), 1 / FramePacer::kIdleRate, 1e-9);
}

TEST(FramePacer, TheCommandLineBeatsTheStoredSettingWhichBeatsTheDisplay) {
    struct Case {
        std::optional<int> commandLine;
        std::optional<int> stored;
        int displayHz;
        std::optional<double> rate;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, 144, 144.0},
        {std::nullopt, std::nullopt, 0, FramePacer::kDefaultRate},
        {std::nullopt, 30, 144, 30.0},
        {std::nullopt, 0, 144, std::nullopt},
        {90, 30, 144, 90.0},
        {0, 30, 144, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::ChooseRate(c.commandLine, c.stored, c.displayHz), c.rate)
            << c.commandLine.value_or(-1) << " " << c.stored.value_or(-1) << " " << c.displayHz;
    }
}

}  // namespace
}  // namespace furrow
