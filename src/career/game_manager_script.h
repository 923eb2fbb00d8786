#pragma once

#include <string>
#include <vector>

#include "platform/services/analytics_event.h"
#include "play/level_core.h"

namespace furrow {

class Image;
class LvlData;

// The controller of the career scene. When it first runs it sets up the level chosen in the level
// list (LevelManager::levelNumber) with the tractor chosen in the garage, shows the objective and,
// once the player confirms, runs the level clock down from the level's time limit. The level's
// triggers complete the level through `instance`; a clock that runs out fails it. Completion pays
// the cash, unlocks the next level, stores the stars and, on the milestone levels, unlocks a
// tractor. The clock, pause and navigation, the doubled reward and the failure are the level
// core's (play/level_core.h); what the career adds to them lives in game_manager_navigation.cpp.
class GameManagerScript : public LevelCore<GameManagerScript> {
public:
    static inline Ref<GameManagerScript> instance;

    // May be preset in the scene; otherwise taken from the level object switched on at start.
    Ref<LvlData> levelsInfo;
    // Level n is entry n - 1.
    std::vector<Ref<SceneObject>> ALLLevels;
    // Entries 0 to 5 are the garage tractors, entry 6 the tractor of the delivery levels.
    std::vector<Ref<SceneObject>> Tractors;
    // Loads carried by the delivery tractor: 0 wheat, 1 animals, 2 cotton, 3 milk.
    std::vector<Ref<SceneObject>> MaterialsCrops;
    std::vector<Ref<SceneObject>> UnlockTractorPopUps;
    Ref<SceneObject> UnlockProgressImage;
    // Cash units by house index.
    std::vector<int> HousePrice;
    int houseIndex = 0;
    Ref<SceneObject> defaultCam;
    Ref<SceneObject> tractorJoyStick;
    Ref<SceneObject> playerJoystick;
    Ref<SceneObject> TPSController;
    Ref<SceneObject> tractorController;
    Ref<SceneObject> tutorialPanel;
    Ref<SceneObject> controlTutorial;
    Ref<SceneObject> settingControlPanel;
    Ref<SceneObject> bonusPanel;
    Ref<SceneObject> insufficientPanel;
    Ref<SceneObject> bonusBar;
    Ref<SceneObject> fuelBar;
    Ref<SceneObject> cashBar;
    Ref<SceneObject> PickuPtriggerObject;
    Ref<SceneObject> tractorTriggerObject;
    Ref<TextLabel> loadingPercentageText;
    Ref<TextLabel> totalCash;
    Ref<TextLabel> bonustext;
    Ref<TextLabel> bonusRewardTxt;
    Ref<TextLabel> totalLvlToUnlockTractor;
    Ref<SceneObject> pickupVFX;
    // Seconds of scaled time since the first frame; stops at completion.
    float currentTime = 0;
    int starsAchieved = 0;
    Ref<SceneObject> warningTxt;
    Ref<Image> UnlockTruckProgress;
    Ref<TextLabel> levelNoText;
    // Levels whose completion unlocks the garage tractors 1, 2 and 3.
    int FirstUnlock = 5;
    int SecondUnlock = 10;
    int ThirdUnlock = 15;
    // Optional: the two hints of `tutorialPanel`, one for walking and one for driving; the panel
    // shows the one that fits how the level starts.
    Ref<SceneObject> walkTutorialHint;
    Ref<SceneObject> driveTutorialHint;

    static void Describe(TypeBuilder<GameManagerScript>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

public:
    // Level start and clock.
    void ControllerUIEnable(bool tpsController, bool playerJoystic, bool tractorcontroller,
                            bool tractorjoystick);
    // 1 places the chosen garage tractor, any other value entry 6 of Tractors.
    void SelectedTractorShow(int num);
    void StartGamePlayOK();
    void ShowControlTutorial();
    void ShowSettings();
    void UpdateStarDisplay();

    // Outcome.
    void LevelCompleted();
    void UpdateNextLevelUnlock();
    void UpdateStarsLevel();
    void LevelCompleteAnimations();
    void TractorUnlockedTwo();
    void TractorUnlockedThree();
    void TractorUnlockedFour();
    void GameFailed();
    void BonusCompleted();

    // House purchase of the last level.
    void BuyHouse();

    float CurrentTime() const { return currentTime; }

private:
    // What the level core asks of the career mode.
    friend class LevelCore<GameManagerScript>;
    static constexpr const char* kPlayScene = "CareerMode";
    static int& LevelNumber();
    SceneSwitch::Display LeavingDisplay(Leaving leaving) const;
    int DoubledRewardAmount() const;
    SceneObject& RewardWarningAnimation() const;
    void SendFailedProgression() const;
    void OnPauseShown();
    void OnResumed();
    void OnRestarting() {}
    RunOutcome Outcome() const;

    void SetUpLevel(int level);
    void ShowTutorial();
    void ApplyStoredControls();
    void SendProgression(ProgressionStatus status) const;
    void ApplyStarTier();
    void FreezeActiveTractor();
    Routine WaitLevelComplete();
};

}  // namespace furrow
