/*
 * Plays one level through the harness and reports how it went. Both modes take the same path:
 * choose level and tractor, start the scene, confirm the objective, let the autopilot do the work,
 * wait for an outcome and copy it into a LevelRun. A PlayHarnessError thrown from the confirmation
 * onwards, up to the end of the autopilot's work, becomes the run's problem text, so the caller
 * still gets a result.
 */
#include "scenario/level_playbook.h"

#include <string>

#include "career/game_manager_script.h"
#include "career/lvl_data.h"
#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "menus/tractor_selection.h"
#include "parking/game_parking_controller.h"
#include "parking/lvl_parking_info.h"
#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"
#include "scenario/play_harness.h"
#include "scenario/play_harness_error.h"
#include "scenario/player_autopilot.h"

namespace furrow {

namespace {

// How a career level is won: the farmer walks to the seat, the tractor visits every object of
// `tag`, drives to the fuel pump and stands there, or the house is bought with its button.
enum class Play { Board, Visit, Park, Buy };

// For Visit, `tag` is the tag shared by the objects to visit; for Board and Park it is the scene
// path of a single object, looked up with Get; Buy never reads it, hence its nullptr.
struct CareerPlay {
    Play play;
    const char* tag;
};

// One entry per career level, in level order, because PlayCareer indexes it with level - 1: level
// 13 reads entry 12, the fuel pump. Inserting or moving a row shifts every level after it.
constexpr CareerPlay kCareer[] = {
    {Play::Board, "Levels/Level1/enterVehicle"},
    {Play::Visit, "PickupSandTool"},
    {Play::Visit, "Wheat"},
    {Play::Visit, "Seeds"},
    {Play::Visit, "Grass"},
    {Play::Visit, "PumpKin"},
    {Play::Visit, "Bonus"},
    {Play::Visit, "DropWheats"},
    {Play::Visit, "Animals"},
    {Play::Visit, "Bonus"},
    {Play::Visit, "Cotton"},
    {Play::Visit, "Sand"},
    {Play::Park, "Levels/Level13/fuelPump"},
    {Play::Visit, "Water"},
    {Play::Visit, "Wheat"},
    {Play::Visit, "Bonus"},
    {Play::Visit, "Grass"},
    {Play::Visit, "SellCotton"},
    {Play::Visit, "MilkPack"},
    {Play::Buy, nullptr},
};

// Game seconds the end of a level may take to show after the work is done (the parking hold).
constexpr double kEndSeconds = 10;

// Throws when the button cannot be pressed; both callers do this inside their try block, so the
// reason ends up in LevelRun::problem.
void ConfirmObjective(PlayHarness& harness) {
    const UiPressResult press = harness.Press("Canvas/objectivePanel/box/StartGamePlayOK");
    if (!press.pressed) {
        throw PlayHarnessError("the objective's OK cannot be pressed: " + press.reason);
    }
    harness.Tick(1);
}

LevelRun PlayCareer(PlayHarness& harness, int level) {
    // Levels count from 1, so `level` must lie between 1 and 20, the length of the table.
    const CareerPlay& play = kCareer[level - 1];
    if (play.play == Play::Buy) {
        // Written before Start, so that the money is already in the prefs when the scene begins.
        harness.Prefs().SetInt(PrefsKeys::TotalEarning, 15000);
    }
    // The choice of level and tractor is handed over in static fields, so it has to be made before
    // Start.
    LevelManager::levelNumber = level;
    TractorSelection::tractorIndex = 0;
    harness.Start("CareerMode");
    harness.Tick(1);
    GameManagerScript& manager = *GameManagerScript::instance;
    // The clock counts the limit down once it runs.
    const float limit = manager.levelTime;
    std::string problem;
    PlayerAutopilot autopilot(harness);
    try {
        ConfirmObjective(harness);
        switch (play.play) {
            case Play::Board:
                autopilot.WalkTo(harness.Get(play.tag));
                break;
            case Play::Visit:
                autopilot.Visit(play.tag, 0, PlayerAutopilot::Driving::Steered);
                break;
            case Play::Park:
                autopilot.DriveTo(harness.Get(play.tag), 0, PlayerAutopilot::Driving::Steered);
                break;
            case Play::Buy: {
                const UiPressResult press = harness.Press("Canvas/HouseBuyBtn");
                if (!press.pressed) {
                    // Unlike the other plays, this one notes its problem without throwing; either
                    // way the run goes on to the wait below.
                    problem = "the house's buy button cannot be pressed: " + press.reason;
                }
            } break;
        }
    } catch (const PlayHarnessError& error) {
        problem = error.what();
    }
    // Waits even after a problem, and stops at the first outcome or after ten game seconds. If
    // neither flag is set by then, the run is returned as neither completed nor failed.
    harness.TickUntil([&] { return manager.isLevelCompleted || manager.isLevelFailed; }, kEndSeconds);
    // The run is recorded to the end of the frame in which the level ended.
    harness.Tick();
    // Lives and hits keep their default of 0, as they count in parking only.
    LevelRun run;
    run.mode = PlayMode::Career;
    run.level = level;
    run.name = manager.levelsInfo->levelName;
    run.completed = manager.isLevelCompleted;
    run.failed = manager.isLevelFailed;
    run.seconds = manager.currentTime;
    run.limit = limit;
    run.stars = manager.starsAchieved;
    run.problem = problem;
    return run;
}

LevelRun PlayParking(PlayHarness& harness, int level) {
    LevelParkingManager::levelNumber = level;
    TractorSelection::tractorIndex = 0;
    harness.Start("ParkingMode");
    harness.Tick(1);
    GameParkingController& controller = *GameParkingController::Instance;
    // Copied before play begins, as in PlayCareer, so that the report holds the full limit.
    const float limit = controller.levelTime;
    std::string problem;
    try {
        ConfirmObjective(harness);
        // The bay is found by a path built from the level number: level 7 drives to
        // "Levels/Level7/parkingPoint".
        PlayerAutopilot(harness).DriveTo(
            harness.Get("Levels/Level" + std::to_string(level) + "/parkingPoint"), 0,
            PlayerAutopilot::Driving::Steered);
    } catch (const PlayHarnessError& error) {
        problem = error.what();
    }
    harness.TickUntil([&] { return controller.isLevelCompleted || controller.isLevelFailed; }, kEndSeconds);
    harness.Tick();
    LevelRun run;
    run.mode = PlayMode::Parking;
    run.level = level;
    run.name = controller.levelParkingData->levelName;
    run.completed = controller.isLevelCompleted;
    run.failed = controller.isLevelFailed;
    run.seconds = controller.CurrentTime();
    run.limit = limit;
    run.stars = controller.StarsAchieved();
    run.lives = controller.life;
    run.hits = controller.LifeCounter();
    run.problem = problem;
    return run;
}

}  // namespace

LevelRun PlayLevel(PlayHarness& harness, PlayMode mode, int level) {
    return mode == PlayMode::Career ? PlayCareer(harness, level) : PlayParking(harness, level);
}

}  // namespace furrow
