// What parking adds to the level core's pause and navigation (the rest runs under both modes in
// tests/play/level_core_test.cpp): the listener's volume back to full on pause, resume and
// restart, and the operation that hides the tractor.
#include <gtest/gtest.h>

#include "parking_fixture.h"
#include "platform/audio/audio_listener.h"

namespace furrow::test {
namespace {

using NavigationTest = ParkingFixture;

TEST_F(NavigationTest, PauseResumeAndRestartSetTheListenerBackToFullVolume) {
    const struct {
        void (GameParkingController::*button)();
        const char* name;
    } rows[] = {{&GameParkingController::PauseButton, "pause"},
                {&GameParkingController::ResumeButton, "resume"},
                {&GameParkingController::RestartButton, "restart"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ClearLevel();
        GameParkingController& controller = Play(3);
        AudioListener::SetVolume(engine_, 0.2f);  // faded by the hold ring
        (controller.*row.button)();
        EXPECT_EQ(AudioListener::Volume(engine_), 1);
    }
}

TEST_F(NavigationTest, DisabledTractorHidesTheActiveTractor) {
    Play(2).DisabledTractor();
    EXPECT_FALSE(Tractor().ActiveSelf());
}

}  // namespace
}  // namespace furrow::test
