/*
 * Sets up a career level, measures its time and reports its progress. Play begins in two steps:
 * OnStart switches on the level object, places the tractor and shows the objective, and
 * StartGamePlayOK then turns the timer on. The chosen level and tractor arrive through the statics
 * of LevelManager and TractorSelection and are copied once in OnStart, which must fill levelsInfo
 * and currentTractorNo before SetUpLevel uses them. The elapsed time and the stars are shared with
 * the completion code and reach the level core through Outcome.
 */
#include "career/game_manager_script.h"

#include <string>

#include "career/fuel_system.h"
#include "career/house_cam_mover.h"
#include "career/level_controller.h"
#include "career/lvl_data.h"
#include "career/player_trigger.h"
#include "game/level_clock.h"
#include "game/list_entry.h"
#include "menus/level_manager.h"
#include "menus/tractor_selection.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/services/analytics_service.h"
#include "platform/time.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "progress/cash.h"
#include "progress/prefs_keys.h"
#include "settings/controls_changer.h"

namespace furrow {

namespace {

// The tractor of the delivery levels, whatever was chosen in the garage.
constexpr int kDeliveryTractor = 6;
// A selector for SelectedTractorShow, not an index into Tractors: with 1 the method takes entry
// currentTractorNo, so a garage choice of 3 shows entry 3.
constexpr int kChosenTractor = 1;

}  // namespace

// Registers members under text names, including those inherited from LevelCore, such as isTimerOn
// and pausePanel. A field without Required() is not always tested before use: only level 20
// touches cashBar and only levels 7, 10 and 16 touch bonusBar, so the scene must supply them for
// those levels.
void GameManagerScript::Describe(TypeBuilder<GameManagerScript>& type) {
    type.Field("isGamePaused", &GameManagerScript::isGamePaused);
    type.Field("isGameStarted", &GameManagerScript::isGameStarted);
    type.Field("isLevelCompleted", &GameManagerScript::isLevelCompleted);
    type.Field("isLevelFailed", &GameManagerScript::isLevelFailed);
    type.Field("isTimerOn", &GameManagerScript::isTimerOn);
    type.Field("isvibrationOn", &GameManagerScript::isvibrationOn);
    type.Field("isSoundOn", &GameManagerScript::isSoundOn);
    type.Field("isVideoWatched", &GameManagerScript::isVideoWatched);
    type.Field("isDestroyed", &GameManagerScript::isDestroyed);
    type.Field("levelsInfo", &GameManagerScript::levelsInfo);
    type.Field("ALLLevels", &GameManagerScript::ALLLevels);
    type.Field("Tractors", &GameManagerScript::Tractors);
    type.Field("MaterialsCrops", &GameManagerScript::MaterialsCrops);
    type.Field("UnlockTractorPopUps", &GameManagerScript::UnlockTractorPopUps);
    type.Field("UnlockProgressImage", &GameManagerScript::UnlockProgressImage).Required();
    type.Field("HousePrice", &GameManagerScript::HousePrice);
    type.Field("houseIndex", &GameManagerScript::houseIndex);
    type.Field("vehicleCam", &GameManagerScript::vehicleCam);
    type.Field("defaultCam", &GameManagerScript::defaultCam).Required();
    type.Field("tractorJoyStick", &GameManagerScript::tractorJoyStick).Required();
    type.Field("playerJoystick", &GameManagerScript::playerJoystick).Required();
    type.Field("TPSController", &GameManagerScript::TPSController).Required();
    type.Field("tractorController", &GameManagerScript::tractorController).Required();
    type.Field("pausePanel", &GameManagerScript::pausePanel);
    type.Field("objectivePanel", &GameManagerScript::objectivePanel).Required();
    type.Field("tutorialPanel", &GameManagerScript::tutorialPanel).Required();
    type.Field("controlTutorial", &GameManagerScript::controlTutorial);
    type.Field("settingControlPanel", &GameManagerScript::settingControlPanel);
    type.Field("levelFailedPanel", &GameManagerScript::levelFailedPanel).Required();
    type.Field("levelCompletePanel", &GameManagerScript::levelCompletePanel).Required();
    type.Field("bonusPanel", &GameManagerScript::bonusPanel);
    type.Field("insufficientPanel", &GameManagerScript::insufficientPanel);
    type.Field("loadingPanel", &GameManagerScript::loadingPanel);
    type.Field("bonusBar", &GameManagerScript::bonusBar);
    type.Field("fuelBar", &GameManagerScript::fuelBar);
    type.Field("backGroundMusic", &GameManagerScript::backGroundMusic).Required();
    type.Field("nextButton", &GameManagerScript::nextButton);
    type.Field("cashBar", &GameManagerScript::cashBar);
    type.Field("DoubleRewardBtn", &GameManagerScript::DoubleRewardBtn).Required();
    type.Field("DoubleRewadPanel", &GameManagerScript::DoubleRewadPanel).Required();
    type.Field("doubleCashBar", &GameManagerScript::doubleCashBar).Required();
    type.Field("rewardWarning", &GameManagerScript::rewardWarning).Required();
    type.Field("activeTractor", &GameManagerScript::activeTractor);
    type.Field("PickuPtriggerObject", &GameManagerScript::PickuPtriggerObject);
    type.Field("tractorTriggerObject", &GameManagerScript::tractorTriggerObject);
    type.Field("earning", &GameManagerScript::earning);
    type.Field("bonus", &GameManagerScript::bonus);
    type.Field("bonusCounter", &GameManagerScript::bonusCounter);
    type.Field("currentLevelNo", &GameManagerScript::currentLevelNo);
    type.Field("currentTractorNo", &GameManagerScript::currentTractorNo);
    type.Field("totalEarning", &GameManagerScript::totalEarning);
    type.Field("levelReward", &GameManagerScript::levelReward);
    type.Field("earninglvl", &GameManagerScript::earninglvl);
    type.Field("timeRemainingText", &GameManagerScript::timeRemainingText).Required();
    type.Field("loadingPercentageText", &GameManagerScript::loadingPercentageText);
    type.Field("finalScoreText", &GameManagerScript::finalScoreText).Required();
    type.Field("totalCash", &GameManagerScript::totalCash).Required();
    type.Field("lvlReward", &GameManagerScript::lvlReward).Required();
    type.Field("objectiveTxt", &GameManagerScript::objectiveTxt).Required();
    type.Field("bonustext", &GameManagerScript::bonustext);
    type.Field("doubleCashTxt", &GameManagerScript::doubleCashTxt).Required();
    type.Field("bonusRewardTxt", &GameManagerScript::bonusRewardTxt);
    type.Field("totalLvlToUnlockTractor", &GameManagerScript::totalLvlToUnlockTractor).Required();
    type.Field("levelCompleteTime", &GameManagerScript::levelCompleteTime);
    type.Field("levelFailedTime", &GameManagerScript::levelFailedTime);
    type.Field("levelTime", &GameManagerScript::levelTime);
    type.Field("loadingBar", &GameManagerScript::loadingBar);
    type.Field("finishVFX", &GameManagerScript::finishVFX).Required();
    type.Field("pickupVFX", &GameManagerScript::pickupVFX);
    type.Field("star1", &GameManagerScript::star1).Required();
    type.Field("star2", &GameManagerScript::star2).Required();
    type.Field("star3", &GameManagerScript::star3).Required();
    type.Field("currentTime", &GameManagerScript::currentTime);
    type.Field("starsAchieved", &GameManagerScript::starsAchieved);
    type.Field("warningTxt", &GameManagerScript::warningTxt).Required();
    type.Field("UnlockTruckProgress", &GameManagerScript::UnlockTruckProgress).Required();
    type.Field("levelNoText", &GameManagerScript::levelNoText).Required();
    type.Field("FirstUnlock", &GameManagerScript::FirstUnlock);
    type.Field("SecondUnlock", &GameManagerScript::SecondUnlock);
    type.Field("ThirdUnlock", &GameManagerScript::ThirdUnlock);
    type.Field("walkTutorialHint", &GameManagerScript::walkTutorialHint);
    type.Field("driveTutorialHint", &GameManagerScript::driveTutorialHint);

    // ShowSettings and the three TractorUnlocked operations are also started by DelayedCall with
    // the same text, so a rename has to change the string here and at the call together.
    type.Operation("SelectedTractorShow", &GameManagerScript::SelectedTractorShow);
    type.Operation("StartGamePlayOK", &GameManagerScript::StartGamePlayOK);
    type.Operation("ShowControlTutorial", &GameManagerScript::ShowControlTutorial);
    type.Operation("ShowSettings", &GameManagerScript::ShowSettings);
    type.Operation("UpdateStarDisplay", &GameManagerScript::UpdateStarDisplay);
    type.Operation("LevelCompleted", &GameManagerScript::LevelCompleted);
    type.Operation("UpdateNextLevelUnlock", &GameManagerScript::UpdateNextLevelUnlock);
    type.Operation("UpdateStarsLevel", &GameManagerScript::UpdateStarsLevel);
    type.Operation("LevelCompleteAnimations", &GameManagerScript::LevelCompleteAnimations);
    type.Operation("TractorUnlockedTwo", &GameManagerScript::TractorUnlockedTwo);
    type.Operation("TractorUnlockedThree", &GameManagerScript::TractorUnlockedThree);
    type.Operation("TractorUnlockedFour", &GameManagerScript::TractorUnlockedFour);
    type.Operation("GameFailed", &GameManagerScript::GameFailed);
    type.Operation("BonusCompleted", &GameManagerScript::BonusCompleted);
    type.Operation("BuyHouse", &GameManagerScript::BuyHouse);
    // Inherited from LevelCore; it takes the same builder, so the shared operations join the
    // career's own.
    DescribeOperations(type);
}

void GameManagerScript::OnCreate() {
    instance = this;
    StartRun();
    SwitchMusicOn();
    // Replaces the 2 to 4 that a milestone may have stored, each time the controller is created.
    // The tractor placed in the level does not depend on it, because OnStart reads
    // TractorSelection::tractorIndex.
    GetEngine().System<PrefsStore>().SetInt(PrefsKeys::SelectedTractor, 1);
}

// Runs in a fixed order: the tractor number and the level data first, then SetUpLevel, which reads
// both through SelectedTractorShow. Play does not start here; the objective panel stays up until
// StartGamePlayOK.
void GameManagerScript::OnStart() {
    // currentTime and the delayed calls run on scaled time, so both need a running scale from the
    // start.
    GetTime().timeScale = 1;
    defaultCam->SetActive(false);
    currentTractorNo = TractorSelection::tractorIndex;
    objectivePanel->SetActive(true);
    currentLevelNo = LevelManager::levelNumber;
    // The level number must be at least 1: level 20 reads entry 19, while 0 would ask for entry
    // -1.
    SceneObject& levelObject = *ListEntry(ALLLevels, "ALLLevels", currentLevelNo - 1);
    levelObject.SetActive(true);
    // A preset levelsInfo wins over the data on the level object, and then the objective, the time
    // limit and the spawn point all come from the preset.
    if (!levelsInfo) {
        levelsInfo = levelObject.GetComponent<LvlData>();
    }
    objectiveTxt->text = levelsInfo->objective;
    levelTime = levelsInfo->levelTime;
    timeRemainingText->text = LevelClock::StartText(levelTime);
    SetUpLevel(currentLevelNo);
    // Sent only after currentLevelNo is set, because the event's level name is built from it.
    SendProgression(ProgressionStatus::Started);
}

void GameManagerScript::OnFrame() {
    TimeCalculation();
    // Counts apart from the level clock and does not wait for isTimerOn, so scaled time spent on
    // the objective panel is included. ApplyStarTier turns the sum into a share of the limit: 60
    // seconds of 120 give 50 percent. Stopping at completion keeps the time that Outcome reports
    // equal to the one the stars were based on.
    if (!isLevelCompleted) {
        currentTime += static_cast<float>(GetTime().deltaTime);
    }
    // Read from the store every frame, so a reward or a house purchase shows up without the paying
    // code having to touch this label.
    totalCash->text = std::to_string(Cash::Stored(GetEngine().System<PrefsStore>()));
}

// Chooses controls, tractor, load and bars by level number. Levels 1 and 20 are played on foot and
// place no tractor, 8, 9, 18 and 19 use the delivery tractor, and the rest use the garage choice.
// The singletons of other components are used without a test, so they must have set their instance
// before this runs.
void GameManagerScript::SetUpLevel(int level) {
    switch (level) {
        case 1:
            // Has to come before ControllerUIEnable, which leaves the walking controls alone while
            // TPSController is inactive.
            TPSController->SetActive(true);
            ControllerUIEnable(true, true, false, false);
            break;
        case 2:
            tractorTriggerObject->SetActive(true);
            ControllerUIEnable(false, false, true, true);
            SelectedTractorShow(kChosenTractor);
            // Opens the control settings two seconds of scaled time after the level is set up,
            // whether or not the objective has been confirmed by then.
            DelayedCall("ShowSettings", 2.0);
            break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 11:
        case 12:
        case 14:
        case 15:
        case 17:
            SelectedTractorShow(kChosenTractor);
            tractorController->SetActive(true);
            ControllerUIEnable(false, false, true, true);
            LevelController::Instance->EnableConnectors();
            PlayerTrigger::instance->progressBar->Object().SetActive(true);
            break;
        case 7:
        case 10:
        case 16:
            tractorController->SetActive(true);
            bonusBar->SetActive(true);
            tractorTriggerObject->SetActive(true);
            ControllerUIEnable(false, false, true, true);
            SelectedTractorShow(kChosenTractor);
            break;
        case 8:
            tractorController->SetActive(true);
            PickuPtriggerObject->SetActive(true);
            // The loads share one tractor, and a delivery level switches off only the entries
            // below its own: level 18 clears 0 and 1 and shows 2, but leaves 3 as it is. Entries
            // above the level's own must therefore be off in the scene, and a new load needs the
            // same clearing in the levels after it.
            ListEntry(MaterialsCrops, "MaterialsCrops", 0)->SetActive(true);
            SelectedTractorShow(kDeliveryTractor);
            ControllerUIEnable(false, false, true, true);
            break;
        case 9:
            tractorController->SetActive(true);
            PickuPtriggerObject->SetActive(true);
            ListEntry(MaterialsCrops, "MaterialsCrops", 0)->SetActive(false);
            ListEntry(MaterialsCrops, "MaterialsCrops", 1)->SetActive(true);
            SelectedTractorShow(kDeliveryTractor);
            ControllerUIEnable(false, false, true, true);
            break;
        case 13:
            tractorController->SetActive(true);
            SelectedTractorShow(kChosenTractor);
            ControllerUIEnable(false, false, true, true);
            // The bar is reached through FuelSystem, not through this class's own fuelBar field.
            FuelSystem::instance->fuelBar->Object().SetActive(true);
            break;
        case 18:
            tractorController->SetActive(true);
            ListEntry(MaterialsCrops, "MaterialsCrops", 0)->SetActive(false);
            ListEntry(MaterialsCrops, "MaterialsCrops", 1)->SetActive(false);
            ListEntry(MaterialsCrops, "MaterialsCrops", 2)->SetActive(true);
            PickuPtriggerObject->SetActive(true);
            SelectedTractorShow(kDeliveryTractor);
            ControllerUIEnable(false, false, true, true);
            break;
        case 19:
            tractorController->SetActive(true);
            for (int load = 0; load < 3; ++load) {
                ListEntry(MaterialsCrops, "MaterialsCrops", load)->SetActive(false);
            }
            ListEntry(MaterialsCrops, "MaterialsCrops", 3)->SetActive(true);
            PickuPtriggerObject->SetActive(true);
            SelectedTractorShow(kDeliveryTractor);
            ControllerUIEnable(false, false, true, true);
            break;
        case 20:
            cashBar->SetActive(true);
            TPSController->SetActive(true);
            // Keeps the walker on but turns the player joystick off, unlike level 1; the arrows
            // and the buy button of HouseCamMover are switched on instead.
            ControllerUIEnable(true, false, false, false);
            HouseCamMover::instance->LeftArow->SetActive(true);
            HouseCamMover::instance->RightArow->SetActive(true);
            HouseCamMover::instance->HouseBuyBtn->SetActive(true);
            break;
        // Other numbers get no controls, tractor or bars, although OnStart has already switched
        // their level object on.
        default:
            break;
    }
}

// Applies the on-foot pair only when the walker is active, while the tractor pair is always set. A
// driving level calls it with (false, false, true, true): an active walker is put away together
// with its joystick, and an inactive one leaves the joystick as the scene has it.
void GameManagerScript::ControllerUIEnable(bool tpsController, bool playerJoystic, bool tractorcontroller,
                                           bool tractorjoystick) {
    // Tested before the change, since passing false makes the walker inactive and would then skip
    // its joystick.
    if (TPSController->ActiveInHierarchy()) {
        TPSController->SetActive(tpsController);
        playerJoystick->SetActive(playerJoystic);
    }
    tractorController->SetActive(tractorcontroller);
    tractorJoyStick->SetActive(tractorjoystick);
}

void GameManagerScript::SelectedTractorShow(int num) {
    // The argument selects a case and is not itself an index: 1 gives currentTractorNo, and 2
    // gives entry 6 just as 6 does.
    const int index = num == kChosenTractor ? currentTractorNo : kDeliveryTractor;
    SceneObject& tractor = *ListEntry(Tractors, "Tractors", index);
    // The completion code freezes and hides the tractor through this reference. Levels 1 and 20
    // never set it here, which is why WaitLevelComplete tests it first.
    activeTractor = tractor;
    tractor.SetActive(true);
    // Needs levelsInfo, so a call before OnStart has filled it has no spawn point to use.
    const SceneObject& spawn = *levelsInfo->spawnPoint;
    tractor.SetPosition(spawn.Position());
    tractor.SetRotation(spawn.Rotation());
}

// Confirms the objective and lets the clock run. The tutorial does not hold it back: the timer
// goes on and the time scale is set to 1 even when the tutorial panel has just opened.
void GameManagerScript::StartGamePlayOK() {
    isGameStarted = true;
    objectivePanel->SetActive(false);
    PrefsStore& store = GetEngine().System<PrefsStore>();
    // The stored 0 means not shown yet. Writing 1 straight after showing it limits the tutorial to
    // one appearance across levels and later starts, not one per level.
    if (store.GetInt(PrefsKeys::Tutorial) == 0) {
        ShowTutorial();
        store.SetInt(PrefsKeys::Tutorial, 1);
    }
    ApplyStoredControls();
    isTimerOn = true;
    GetTime().timeScale = 1;
}

// Picks the hint from the state SetUpLevel left behind, so it must run after the controls are set.
// In level 1 the player joystick is on, which shows the walking hint and hides the driving one.
// Either hint may be absent, and the panel opens regardless.
void GameManagerScript::ShowTutorial() {
    // The first career start is on foot (level 1), but any level may be the first one played.
    const bool onFoot = playerJoystick->ActiveInHierarchy();
    if (SceneObject* walk = walkTutorialHint.Get()) {
        walk->SetActive(onFoot);
    }
    if (SceneObject* drive = driveTutorialHint.Get()) {
        drive->SetActive(!onFoot);
    }
    tutorialPanel->SetActive(true);
}

void GameManagerScript::ApplyStoredControls() {
    // Without a changer in the scene the scheme stays as the vehicle settings have it.
    if (ControlsChanger* changer = ControlsChanger::instance.Get()) {
        changer->ApplyStoredControls();
    }
}

void GameManagerScript::ShowControlTutorial() {
    controlTutorial->SetActive(true);
}

void GameManagerScript::ShowSettings() {
    settingControlPanel->SetActive(true);
}

// The stars are cumulative: a count of 2 lights the first two and hides the third, and 0 hides all
// three. ApplyStarTier has to run first, as both completion paths do, or the old count is drawn.
void GameManagerScript::UpdateStarDisplay() {
    star1->SetActive(starsAchieved >= 1);
    star2->SetActive(starsAchieved >= 2);
    star3->SetActive(starsAchieved >= 3);
}

// Hands the level core a copy of the time and stars as they stand at the call; the stars mean
// something only once ApplyStarTier has set them.
RunOutcome GameManagerScript::Outcome() const {
    RunOutcome outcome;
    outcome.seconds = currentTime;
    outcome.stars = starsAchieved;
    return outcome;
}

// A hook for the level core, which handles the failure; the started and completed events are sent
// by this class itself.
void GameManagerScript::SendFailedProgression() const {
    SendProgression(ProgressionStatus::Failed);
}

void GameManagerScript::SendProgression(ProgressionStatus status) const {
    // Tests and tools may run the career without analytics.
    if (AnalyticsService* analytics = GetEngine().FindSystem<AnalyticsService>()) {
        // The level name carries the plain number without padding, so level 7 is sent as
        // "level_7".
        analytics->SendProgressionEvent(status, "env_1", "level_" + std::to_string(currentLevelNo));
    }
}

}  // namespace furrow
