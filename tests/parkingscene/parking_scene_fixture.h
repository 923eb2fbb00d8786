#pragma once

#include <gtest/gtest.h>

#include <string>

#include "menus/level_parking_manager.h"
#include "menus/tractor_selection.h"
#include "parking/game_parking_controller.h"
#include "platform/scene_object.h"
#include "scenario/play_harness.h"
#include "scenario/player_autopilot.h"

namespace furrow::testing {

// The shipped "ParkingMode" scene on a fresh store, started at a chosen level and tractor the way
// the parking level list starts it.
class ParkingSceneFixture : public ::testing::Test {
protected:
    void StartLevel(int level, int tractor = 0) {
        LevelParkingManager::levelNumber = level;
        TractorSelection::tractorIndex = tractor;
        harness.Start("ParkingMode");
        harness.Tick(1);
    }

    GameParkingController& Controller() { return *GameParkingController::Instance; }
    std::string LevelPath(int level) { return "Levels/Level" + std::to_string(level); }

    // The player reads the objective and presses OK; the clock starts.
    void ConfirmObjective() {
        {
            const UiPressResult press = harness.Press("Canvas/objectivePanel/box/StartGamePlayOK");
            ASSERT_TRUE(press.pressed) << press.reason;
        }
        harness.Tick(1);
    }

    // Drives through the tractor's controls round the level's obstacles into the bay and stops.
    void DriveIntoTheBay(int level) {
        PlayerAutopilot(harness).DriveTo(harness.Get(LevelPath(level) + "/parkingPoint"), 0,
                                         PlayerAutopilot::Driving::Steered);
    }

    PlayHarness harness;
};

}  // namespace furrow::testing
