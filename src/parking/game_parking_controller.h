#pragma once

#include <string>
#include <vector>

#include "platform/services/analytics_event.h"
#include "play/level_core.h"

namespace furrow {

class LvlParkingInfo;

// The controller of the parking scene. When it first runs it shows the level chosen in the parking
// list (LevelParkingManager::levelNumber) with the tractor chosen in the garage and the objective;
// once the player confirms, the level clock runs down. Hits and a clock that runs out each spend
// one of the level's lives, and with none left they fail the level; holding the tractor in the spot
// completes it (PlayerParkingTrigger and ParkingFiller reach the controller through `Instance`).
// Completion pays the parking cash, stores the stars and unlocks the next parking level. The clock,
// pause and navigation, the doubled reward and the failure are the level core's
// (play/level_core.h); lives and the outcome live in game_parking_outcome.cpp, what parking adds to
// the navigation in game_parking_navigation.cpp.
class GameParkingController : public LevelCore<GameParkingController> {
public:
    static inline Ref<GameParkingController> Instance;

    // The garage's tractors by index, then the twenty levels (level n at n - 1).
    std::vector<Ref<SceneObject>> ALLTractors;
    std::vector<Ref<SceneObject>> ALLParkingLevels;
    // The level on show: the scene may name it, else the start takes the chosen level's data.
    Ref<LvlParkingInfo> levelParkingData;
    Ref<SceneObject> gameplayPanel;
    // Shown on level 1 only.
    Ref<SceneObject> controlPanel;
    // Its TweenAnimation plays again at every double-reward request.
    Ref<SceneObject> warningobject;
    // Lives left: hits or time-outs the level still forgives.
    int life = 0;
    Ref<TextLabel> loadingPercent;
    Ref<TextLabel> warningTxt;
    // Shows the lives left.
    Ref<TextLabel> lifeTxt;

    static void Describe(TypeBuilder<GameParkingController>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

public:
    void StartGamePlayOK();

    // Outcome.
    void GameFailed();
    void LevelCompleted();
    void UpdateNextLevelUnlock();
    void UpdateStarDisplay();
    void UpdateStarsLevel();
    void LevelCompleteAnimations();
    void DisabledTractor();

    // Seconds of scaled time since the first frame; stops at completion.
    float CurrentTime() const { return currentTime; }
    // 1 to 3 once completed, 0 before.
    int StarsAchieved() const { return starsAchieved; }
    int LifeCounter() const { return lifeCounter; }

private:
    // What the level core asks of the parking mode.
    friend class LevelCore<GameParkingController>;
    static int& LevelNumber();
    static constexpr const char* kPlayScene = "ParkingMode";
    int DoubledRewardAmount() const;
    SceneSwitch::Display LeavingDisplay(Leaving leaving) const;
    void SendFailedProgression() const;
    SceneObject& RewardWarningAnimation() const;
    // A level left faded (the hold ring's slow motion, the failure) plays its next scene at full
    // volume.
    void OnPauseShown();
    void OnResumed();
    void OnRestarting();
    RunOutcome Outcome() const;

    void SendProgression(ProgressionStatus status, const char* environment) const;
    void ApplyStarTier();
    Routine WaitLevelComplete();

    float currentTime = 0;
    int starsAchieved = 0;
    // Lives lost so far.
    int lifeCounter = 0;
    // The share of the completion cash that came from levelReward, before the star tier replaced it.
    int paidLevelReward_ = 0;
};

}  // namespace furrow
