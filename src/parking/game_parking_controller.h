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

class LvlParkingInfo;
class SceneObject;
class Slider;
class TextLabel;

// The controller of the parking scene. When it first runs it shows the level chosen in the parking
// list (LevelParkingManager::levelNumber) with the tractor chosen in the garage and the objective;
// once the player confirms, the level clock runs down. Hits and a clock that runs out each spend
// one of the level's lives, and with none left they fail the level; holding the tractor in the spot
// completes it (PlayerParkingTrigger and ParkingFiller reach the controller through `Instance`).
// Completion pays the parking cash, stores the stars and unlocks the next parking level. Outcome
// and navigation live in game_parking_outcome.cpp and game_parking_navigation.cpp.
class GameParkingController : public Component {
public:
    static inline Ref<GameParkingController> Instance;

    bool isGamePaused = false;
    bool isGameStarted = false;
    bool isLevelCompleted = false;
    bool isLevelFailed = false;
    // The level clock runs only while true; the first lost life stops it for the rest of the level.
    bool isTimerOn = false;
    bool isvibrationOn = false;
    bool isSoundOn = false;
    bool isVideoWatched = false;
    bool isDestroyed = false;
    // May be preset in the scene; otherwise taken from the level object switched on at start.
    Ref<LvlParkingInfo> levelParkingData;
    // Indexed by the garage's tractor index.
    std::vector<Ref<SceneObject>> ALLTractors;
    // Level n is entry n - 1.
    std::vector<Ref<SceneObject>> ALLParkingLevels;
    Ref<SceneObject> vehicleCam;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> gameplayPanel;
    Ref<SceneObject> objectivePanel;
    Ref<SceneObject> levelFailedPanel;
    Ref<SceneObject> levelCompletePanel;
    Ref<SceneObject> loadingPanel;
    // Shown on level 1 only.
    Ref<SceneObject> controlPanel;
    Ref<SceneObject> DoubleRewardBtn;
    Ref<SceneObject> DoubleRewadPanel;
    // Active while the music plays.
    Ref<SceneObject> backGroundMusic;
    Ref<SceneObject> nextButton;
    Ref<SceneObject> activeTractor;
    Ref<SceneObject> finishVFX;
    Ref<SceneObject> star1;
    Ref<SceneObject> star2;
    Ref<SceneObject> star3;
    Ref<SceneObject> rewardWarning;
    Ref<SceneObject> doubleCashBar;
    // Its TweenAnimation plays again at every double-reward request.
    Ref<SceneObject> warningobject;
    // Kept out of the scene file: 500 from completion on.
    int earning = 0;
    int bonus = 0;
    int bonusCounter = 0;
    // Lives left: hits or time-outs the level still forgives.
    int life = 0;
    int currentLevelNo = 0;
    int currentTractorNo = 0;
    int totalEarning = 0;
    // Its scene value enters the completion cash; then the star tier's reward (500, 300 or 100).
    int levelReward = 0;
    int earninglvl = 0;
    Ref<TextLabel> timeRemainingText;
    Ref<TextLabel> loadingPercent;
    Ref<TextLabel> finalScoreText;
    Ref<TextLabel> lvlReward;
    Ref<TextLabel> doubleCashTxt;
    Ref<TextLabel> warningTxt;
    Ref<TextLabel> objectiveTxt;
    // Shows the lives left.
    Ref<TextLabel> lifeTxt;
    // Seconds of real time from the completion sequence to the completion panel.
    float levelCompleteTime = 0;
    // Seconds of real time from the failure to the failure panel.
    float levelFailedTime = 0;
    // Seconds left on the level clock.
    float levelTime = 0;
    Ref<Slider> loadingBar;

    static void Describe(TypeBuilder<GameParkingController>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    // Sent to the background mid-level, the level pauses as its pause button would pause it, so
    // that the player comes back to the pause panel (and the ad shown on return covers a stopped
    // clock).
    void OnAppPause(bool paused) override;

public:
    // Level clock.
    void StartGamePlayOK();
    void TimeCalculation();
    void TimeOver();

    // Outcome.
    void GameFailed();
    void LevelCompleted();
    void UpdateNextLevelUnlock();
    void UpdateStarDisplay();
    void UpdateStarsLevel();
    void LevelCompleteAnimations();
    void Reward2X();

    // Pause and navigation.
    void PauseButton();
    void ResumeButton();
    void RestartButton();
    void HomeButton();
    void NextButton();
    void DisabledTractor();

    // Seconds of scaled time since the first frame; stops at completion.
    float CurrentTime() const { return currentTime; }
    // 1 to 3 once completed, 0 before.
    int StarsAchieved() const { return starsAchieved; }
    int LifeCounter() const { return lifeCounter; }

private:
    // The level's music obeys the stored music switch whenever the level asks for it.
    void SwitchMusicOn();
    // The short sting of a completed or failed level, as the music stops.
    void PlayOutcomeSound(bool completed);
    void SendProgression(ProgressionStatus status, const char* environment) const;
    void ApplyStarTier();
    void GiveDoubledReward();
    Routine WaitLevelComplete();
    Routine WaitLevelFailed();
    Routine WaitHome();
    Routine WaitRestart();
    Routine WaitNextLevel();

    float currentTime = 0;
    int starsAchieved = 0;
    // Lives lost so far.
    int lifeCounter = 0;
    // The share of the completion cash that came from levelReward, before the star tier replaced it.
    int paidLevelReward_ = 0;
    // The scene switch of restart, home and next; a second tap while it runs is ignored.
    SceneSwitch leaving_;
};

}  // namespace furrow
