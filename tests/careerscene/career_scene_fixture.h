#pragma once

#include <gtest/gtest.h>

#include "career/game_manager_script.h"
#include "menus/level_manager.h"
#include "menus/tractor_selection.h"
#include "scenario/play_harness.h"

namespace furrow::testing {

// The shipped "CareerMode" scene on a fresh store, started at a chosen level and tractor the way
// the level list starts it.
class CareerSceneFixture : public ::testing::Test {
protected:
    void StartLevel(int level, int tractor = 0) {
        LevelManager::levelNumber = level;
        TractorSelection::tractorIndex = tractor;
        harness.Start("CareerMode");
        harness.Tick(1);
    }

    GameManagerScript& Manager() { return *GameManagerScript::instance; }

    // The player reads the objective and presses OK; the clock starts.
    void ConfirmObjective() {
        {
            const UiPressResult press = harness.Press("Canvas/objectivePanel/box/StartGamePlayOK");
            ASSERT_TRUE(press.pressed) << press.reason;
        }
        harness.Tick(1);
    }

    PlayHarness harness;
};

}  // namespace furrow::testing
