#pragma once

#include <string>
#include <vector>

#include "menus/scene_switch.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/services/analytics_event.h"
#include "platform/type_builder.h"

namespace furrow {

class Image;
class LvlData;
class SceneObject;
class Slider;
class TextLabel;

// The controller of the career scene. When it first runs it sets up the level chosen in the level
// list (LevelManager::levelNumber) with the tractor chosen in the garage, shows the objective and,
// once the player confirms, runs the level clock down from the level's time limit. The level's
// triggers complete the level through `instance`; a clock that runs out fails it. Completion pays
// the cash, unlocks the next level, stores the stars and, on the milestone levels, unlocks a
// tractor. The pause and navigation buttons live in game_manager_navigation.cpp.
class GameManagerScript : public Component {
public:
    static inline Ref<GameManagerScript> instance;

    bool isGamePaused = false;
    bool isGameStarted = false;
    bool isLevelCompleted = false;
    bool isLevelFailed = false;
    // The level clock runs only while true.
    bool isTimerOn = false;
    bool isvibrationOn = false;
    bool isSoundOn = false;
    bool isVideoWatched = false;
    bool isDestroyed = false;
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
    Ref<SceneObject> vehicleCam;
    Ref<SceneObject> defaultCam;
    Ref<SceneObject> tractorJoyStick;
    Ref<SceneObject> playerJoystick;
    Ref<SceneObject> TPSController;
    Ref<SceneObject> tractorController;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> objectivePanel;
    Ref<SceneObject> tutorialPanel;
    Ref<SceneObject> controlTutorial;
    Ref<SceneObject> settingControlPanel;
    Ref<SceneObject> levelFailedPanel;
    Ref<SceneObject> levelCompletePanel;
    Ref<SceneObject> bonusPanel;
    Ref<SceneObject> insufficientPanel;
    Ref<SceneObject> loadingPanel;
    Ref<SceneObject> bonusBar;
    Ref<SceneObject> fuelBar;
    Ref<SceneObject> backGroundMusic;
    Ref<SceneObject> nextButton;
    Ref<SceneObject> cashBar;
    Ref<SceneObject> DoubleRewardBtn;
    Ref<SceneObject> DoubleRewadPanel;
    Ref<SceneObject> doubleCashBar;
    Ref<SceneObject> rewardWarning;
    Ref<SceneObject> activeTractor;
    Ref<SceneObject> PickuPtriggerObject;
    Ref<SceneObject> tractorTriggerObject;
    int earning = 0;
    int bonus = 0;
    // Bonus points of a bonus level, in steps of 10.
    int bonusCounter = 0;
    int currentLevelNo = 0;
    int currentTractorNo = 0;
    int totalEarning = 0;
    int levelReward = 0;
    int earninglvl = 0;
    Ref<TextLabel> timeRemainingText;
    Ref<TextLabel> loadingPercentageText;
    Ref<TextLabel> finalScoreText;
    Ref<TextLabel> totalCash;
    Ref<TextLabel> lvlReward;
    Ref<TextLabel> objectiveTxt;
    Ref<TextLabel> bonustext;
    Ref<TextLabel> doubleCashTxt;
    Ref<TextLabel> bonusRewardTxt;
    Ref<TextLabel> totalLvlToUnlockTractor;
    // Seconds of real time from the start of the completion sequence to the completion panel.
    float levelCompleteTime = 0;
    // Seconds of real time from a failure to the failure panel.
    float levelFailedTime = 0;
    // Seconds left on the level clock.
    float levelTime = 0;
    Ref<Slider> loadingBar;
    Ref<SceneObject> finishVFX;
    Ref<SceneObject> pickupVFX;
    Ref<SceneObject> star1;
    Ref<SceneObject> star2;
    Ref<SceneObject> star3;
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
    // Sent to the background mid-level, the level pauses as its pause button would pause it, so
    // that the player comes back to the pause panel (and the ad shown on return covers a stopped
    // clock).
    void OnAppPause(bool paused) override;

public:
    // Level start and clock.
    void ControllerUIEnable(bool tpsController, bool playerJoystic, bool tractorcontroller,
                            bool tractorjoystick);
    // 1 places the chosen garage tractor, any other value entry 6 of Tractors.
    void SelectedTractorShow(int num);
    void StartGamePlayOK();
    void ShowControlTutorial();
    void ShowSettings();
    void TimeCalculation();
    void TimeOver();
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
    void Reward2X();
    void BonusCompleted();

    // House purchase of the last level.
    void BuyHouse();

    // Pause and navigation.
    void PauseButton();
    void ResumeButton();
    void RestartButton();
    void HomeButton();
    void NextButton();

private:
    // The level's music obeys the stored music switch whenever the level asks for it.
    void SwitchMusicOn();
    // The short sting of a completed or failed level, as the music stops.
    void PlayOutcomeSound(bool completed);
    void SetUpLevel(int level);
    void ShowTutorial();
    void ApplyStoredControls();
    void SendProgression(ProgressionStatus status) const;
    void ApplyStarTier();
    void FreezeActiveTractor();
    void GiveDoubledReward();
    Routine WaitLevelComplete();
    Routine WaitLevelFailed();
    Routine WaitRestart();
    Routine WaitHome();
    Routine WaitNextLevel();

    // The scene switch of restart, home and next; a second tap while it runs is ignored.
    SceneSwitch leaving_;
};

}  // namespace furrow
