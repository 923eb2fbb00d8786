// What the career adds to the level core's pause and navigation (the rest runs under both modes in
// tests/play/level_core_test.cpp): the tractor joystick hides under the pause panel and comes back
// on resume in every level.
#include <gtest/gtest.h>

#include "career/career_fixture.h"

namespace furrow::test {
namespace {

using NavigationTest = CareerFixture;

TEST_F(NavigationTest, ThePauseHidesTheTractorJoystickAndResumeTurnsItOnInEveryLevel) {
    for (int level : {1, 3, 20}) {
        SCOPED_TRACE(level);
        ClearLevel();
        GameManagerScript& manager = StartLevel(level);
        manager.StartGamePlayOK();
        if (level != 3) {
            EXPECT_FALSE(IsOn("tractorJoyStick")) << "left off by the level start";
        }
        manager.PauseButton();
        EXPECT_FALSE(IsOn("tractorJoyStick"));
        manager.ResumeButton();
        EXPECT_TRUE(IsOn("tractorJoyStick"));
    }
}

}  // namespace
}  // namespace furrow::test
