/*
 * Sets up a parking level and starts its play. OnCreate publishes the controller through
 * `Instance`; OnStart reads the level and tractor chosen in the menus from their static fields,
 * switches both on and fills the labels. Play then waits behind the objective panel until
 * StartGamePlayOK. From the first frame on, OnFrame runs the level clock and, beside it, a
 * separate count of the time spent, which Outcome hands on with the stars and the lives lost.
 */
#include "parking/game_parking_controller.h"

#include <string>

#include "game/game_texts.h"
#include "game/level_clock.h"
#include "game/list_entry.h"
#include "menus/level_parking_manager.h"
#include "menus/tractor_selection.h"
#include "parking/lvl_parking_info.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/services/analytics_service.h"
#include "platform/time.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "progress/prefs_keys.h"

namespace furrow {

// The strings are the names under which fields and operations are registered, and they stand apart
// from the C++ names. Data that refers to a member by such a name depends on its exact spelling,
// odd ones such as "DoubleRewadPanel" included, so renaming a member in C++ is no reason to change
// its string.
void GameParkingController::Describe(TypeBuilder<GameParkingController>& type) {
    type.Field("isGamePaused", &GameParkingController::isGamePaused);
    type.Field("isGameStarted", &GameParkingController::isGameStarted);
    type.Field("isLevelCompleted", &GameParkingController::isLevelCompleted);
    type.Field("isLevelFailed", &GameParkingController::isLevelFailed);
    type.Field("isTimerOn", &GameParkingController::isTimerOn);
    type.Field("isvibrationOn", &GameParkingController::isvibrationOn);
    type.Field("isSoundOn", &GameParkingController::isSoundOn);
    type.Field("isVideoWatched", &GameParkingController::isVideoWatched);
    type.Field("isDestroyed", &GameParkingController::isDestroyed);
    type.Field("levelParkingData", &GameParkingController::levelParkingData);
    type.Field("ALLTractors", &GameParkingController::ALLTractors).Required();
    type.Field("ALLParkingLevels", &GameParkingController::ALLParkingLevels).Required();
    type.Field("vehicleCam", &GameParkingController::vehicleCam);
    type.Field("pausePanel", &GameParkingController::pausePanel).Required();
    type.Field("gameplayPanel", &GameParkingController::gameplayPanel);
    type.Field("objectivePanel", &GameParkingController::objectivePanel).Required();
    type.Field("levelFailedPanel", &GameParkingController::levelFailedPanel).Required();
    type.Field("levelCompletePanel", &GameParkingController::levelCompletePanel).Required();
    type.Field("loadingPanel", &GameParkingController::loadingPanel).Required();
    type.Field("controlPanel", &GameParkingController::controlPanel).Required();
    type.Field("DoubleRewardBtn", &GameParkingController::DoubleRewardBtn).Required();
    type.Field("DoubleRewadPanel", &GameParkingController::DoubleRewadPanel).Required();
    type.Field("backGroundMusic", &GameParkingController::backGroundMusic).Required();
    type.Field("nextButton", &GameParkingController::nextButton);
    type.Field("activeTractor", &GameParkingController::activeTractor);
    type.Field("finishVFX", &GameParkingController::finishVFX).Required();
    type.Field("star1", &GameParkingController::star1).Required();
    type.Field("star2", &GameParkingController::star2).Required();
    type.Field("star3", &GameParkingController::star3).Required();
    type.Field("rewardWarning", &GameParkingController::rewardWarning).Required();
    type.Field("doubleCashBar", &GameParkingController::doubleCashBar).Required();
    type.Field("warningobject", &GameParkingController::warningobject).Required();
    type.Field("bonus", &GameParkingController::bonus);
    type.Field("bonusCounter", &GameParkingController::bonusCounter);
    type.Field("life", &GameParkingController::life);
    type.Field("currentLevelNo", &GameParkingController::currentLevelNo);
    type.Field("currentTractorNo", &GameParkingController::currentTractorNo);
    type.Field("totalEarning", &GameParkingController::totalEarning);
    type.Field("levelReward", &GameParkingController::levelReward);
    type.Field("earninglvl", &GameParkingController::earninglvl);
    type.Field("timeRemainingText", &GameParkingController::timeRemainingText).Required();
    type.Field("loadingPercent", &GameParkingController::loadingPercent).Required();
    type.Field("finalScoreText", &GameParkingController::finalScoreText).Required();
    type.Field("lvlReward", &GameParkingController::lvlReward).Required();
    type.Field("doubleCashTxt", &GameParkingController::doubleCashTxt).Required();
    type.Field("warningTxt", &GameParkingController::warningTxt);
    type.Field("objectiveTxt", &GameParkingController::objectiveTxt);
    type.Field("lifeTxt", &GameParkingController::lifeTxt).Required();
    type.Field("levelCompleteTime", &GameParkingController::levelCompleteTime);
    type.Field("levelFailedTime", &GameParkingController::levelFailedTime);
    type.Field("levelTime", &GameParkingController::levelTime);
    type.Field("loadingBar", &GameParkingController::loadingBar).Required();

    type.Operation("StartGamePlayOK", &GameParkingController::StartGamePlayOK);
    type.Operation("GameFailed", &GameParkingController::GameFailed);
    type.Operation("LevelCompleted", &GameParkingController::LevelCompleted);
    type.Operation("UpdateNextLevelUnlock", &GameParkingController::UpdateNextLevelUnlock);
    type.Operation("UpdateStarDisplay", &GameParkingController::UpdateStarDisplay);
    type.Operation("UpdateStarsLevel", &GameParkingController::UpdateStarsLevel);
    type.Operation("LevelCompleteAnimations", &GameParkingController::LevelCompleteAnimations);
    type.Operation("DisabledTractor", &GameParkingController::DisabledTractor);
    DescribeOperations(type);
}

void GameParkingController::OnCreate() {
    // Set before StartRun, so that code reached from there already finds this controller. The
    // assignment has no condition: a controller created later replaces an earlier one.
    Instance = this;
    StartRun();
}

// A copy of the figures at the moment of the call. Before completion the stars are 0 and the
// seconds are still growing. `hits` takes the count of lives lost, which a clock that ran out
// raises as well as a hit.
RunOutcome GameParkingController::Outcome() const {
    RunOutcome outcome;
    outcome.seconds = currentTime;
    outcome.stars = starsAchieved;
    outcome.hits = lifeCounter;
    return outcome;
}

void GameParkingController::OnStart() {
    // 0 means music on; the objective panel then silences it until the player confirms.
    backGroundMusic->SetActive(GetEngine().System<PrefsStore>().GetInt(PrefsKeys::music) == 0);
    objectivePanel->SetActive(true);
    currentTractorNo = TractorSelection::tractorIndex;
    currentLevelNo = LevelParkingManager::levelNumber;
    // Levels are numbered from 1 and the list from 0, so level 5 is the entry at index 4. The
    // tractor number further down is already an index and is used as it is.
    SceneObject& levelObject = *ListEntry(ALLParkingLevels, "ALLParkingLevels", currentLevelNo - 1);
    levelObject.SetActive(true);
    if (!levelParkingData) {
        levelParkingData = levelObject.GetComponent<LvlParkingInfo>();
    }
    levelTime = levelParkingData->levelTime;
    // A negative value in the level's data keeps the `life` set on the controller. Zero is a real
    // setting and replaces it: with 3 on the controller, data of -1 leaves 3, while data of 0
    // gives a level with no lives to spare.
    if (levelParkingData->life >= 0) {
        life = levelParkingData->life;
    }
    lifeTxt->text = std::to_string(life);
    // Written here so that the label already shows the level's full time while the objective panel
    // is waiting for the player.
    timeRemainingText->text =
        LevelClock::StartText(levelTime) + GetEngine().Strings().Text(GameTexts::parkingSeconds);
    backGroundMusic->SetActive(false);
    // The tractor is switched on and moved to the spawn point within the same call, so no frame
    // shows it where the scene had placed it. The rotation is copied too, so the level decides
    // which way it faces at the start.
    SceneObject& tractor = *ListEntry(ALLTractors, "ALLTractors", currentTractorNo);
    activeTractor = tractor;
    tractor.SetActive(true);
    const SceneObject& spawn = *levelParkingData->spawnPoint;
    tractor.SetPosition(spawn.Position());
    tractor.SetRotation(spawn.Rotation());
    // Sets the panel both ways, so one left switched on in the scene is hidden on every level but
    // the first.
    controlPanel->SetActive(currentLevelNo == 1);
}

void GameParkingController::OnFrame() {
    TimeCalculation();
    // This count does not look at isGameStarted or isTimerOn, so it is not tied to the level
    // clock, and a failed level does not stop it here; only completion does. It adds scaled time:
    // at a timeScale of 0.5, two real seconds add one, and at 0 nothing is added.
    if (!isLevelCompleted) {
        currentTime += static_cast<float>(GetTime().deltaTime);
    }
}

// The player's confirmation of the objective. It lets the level clock run, brings back the music
// that OnStart switched off, and sets the time scale to normal speed whatever it was before.
void GameParkingController::StartGamePlayOK() {
    isGameStarted = true;
    objectivePanel->SetActive(false);
    SwitchMusicOn();
    isTimerOn = true;
    GetTime().timeScale = 1;
}

// Part of what the level core asks of this mode. The core reaches it as a friend although it is
// private, so its name and signature must stay as the core expects them.
void GameParkingController::SendFailedProgression() const {
    SendProgression(ProgressionStatus::Failed, "mod_2");
}

// The event carries the level as text, for example "level_5" for level 5. currentLevelNo is taken
// from the menu's choice in OnStart, so an event sent before that would name whatever number the
// scene holds. Without an analytics service the call does nothing.
void GameParkingController::SendProgression(ProgressionStatus status, const char* environment) const {
    // Tests and tools may run the parking mode without analytics.
    if (AnalyticsService* analytics = GetEngine().FindSystem<AnalyticsService>()) {
        analytics->SendProgressionEvent(status, environment, "level_" + std::to_string(currentLevelNo));
    }
}

}  // namespace furrow
