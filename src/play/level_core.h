#pragma once

#include <string>

#include "menus/scene_switch.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/type_builder.h"
#include "play/run_outcome.h"

namespace furrow {

class SceneObject;
class Slider;
class TextLabel;

// What the career and the parking controllers share: the life of one level between its objective
// and its outcome, with the scene fields that both modes give the same name and meaning (each
// controller's Describe lists them with its own, in its own order). `Self` (GameManagerScript,
// GameParkingController) adds the fields of its mode; this base runs the shared ones:
// - the level clock counts `levelTime` down while `isTimerOn` and times out once;
// - pause and resume (time scale 0 and 1, the pause interstitial), also when the game goes to the
//   background mid-level; restart, home and next behind the gated scene switch, ignored while one
//   runs; leaving always sets the time scale back to 1 first, so the switch's scaled hold runs
//   whether the level was paused (0) or failing (0.3);
// - a level ends once: after completion or failure nothing completes, fails or sells again;
// - the steps every completion and failure take, and the doubled reward asked for through the
//   shared rewarded-ad request.
// Self supplies:
//   static constexpr const char* kPlayScene;           the scene restart and next reload
//   static int& LevelNumber();                         the level list's cross-scene static
//   SceneSwitch::Display LeavingDisplay(Leaving) const the bar and percent text of each switch
//   int DoubledRewardAmount() const                    cash the rewarded ad pays
//   SceneObject& RewardWarningAnimation() const        the object whose TweenAnimation replays
//   void GameFailed()                                  what a time-out leads to in the mode
//   void SendFailedProgression() const                 the failure's analytics event
//   void OnPauseShown(), OnResumed(), OnRestarting()   what the mode adds to those buttons
//   RunOutcome Outcome() const                         time, stars and hits of the run so far
// Every level is recorded from its scene's coming in (StartRun, from the controller's OnCreate) to
// the end of the frame in which it ends (RunRecorder).
template <class Self>
class LevelCore : public Component {
public:
    enum class Leaving { Restart, Home, Next };

    bool isGamePaused = false;
    bool isGameStarted = false;
    bool isLevelCompleted = false;
    bool isLevelFailed = false;
    // The level clock runs only while true (in parking, the first lost life stops it for good).
    bool isTimerOn = false;
    bool isvibrationOn = false;
    bool isSoundOn = false;
    bool isVideoWatched = false;
    bool isDestroyed = false;
    Ref<SceneObject> vehicleCam;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> objectivePanel;
    Ref<SceneObject> levelFailedPanel;
    Ref<SceneObject> levelCompletePanel;
    Ref<SceneObject> loadingPanel;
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
    // Kept out of the scene file: 500 from completion on.
    int earning = 0;
    int bonus = 0;
    // Bonus points of a bonus level, in steps of 10.
    int bonusCounter = 0;
    int currentLevelNo = 0;
    int currentTractorNo = 0;
    int totalEarning = 0;
    // In parking its scene value enters the completion cash; then the star tier's reward (500,
    // 300 or 100).
    int levelReward = 0;
    int earninglvl = 0;
    Ref<TextLabel> timeRemainingText;
    Ref<TextLabel> finalScoreText;
    Ref<TextLabel> lvlReward;
    Ref<TextLabel> doubleCashTxt;
    Ref<TextLabel> objectiveTxt;
    // Seconds of real time from the start of the completion sequence to the completion panel.
    float levelCompleteTime = 0;
    // Seconds of real time from a failure to the failure panel.
    float levelFailedTime = 0;
    // Seconds left on the level clock.
    float levelTime = 0;
    Ref<Slider> loadingBar;

    void TimeCalculation();
    // Stores the time-out and fails the level (or, in parking, spends a life).
    void TimeOver();
    void Reward2X();

    void PauseButton();
    void ResumeButton();
    void RestartButton();
    void HomeButton();
    void NextButton();
    // The completion panel's "Watch replay": the run just finished plays again (ReplayWatch).
    void WatchReplayButton();

protected:
    // Time scale of a failing level until its panel shows.
    static constexpr float kSlowMotion = 0.3f;
    // Seconds of scaled time from the completion to its sequence, and over which the completion
    // panel's numbers count in.
    static constexpr double kCompletionDelay = 1.0;
    static constexpr double kRevealSeconds = 2.5;

    static void DescribeOperations(TypeBuilder<Self>& type);

    // The stored Ghost setting's values: nowhere (0), in parking levels, in every level.
    static constexpr std::int32_t kGhostInParking = 1;
    static constexpr std::int32_t kGhostEverywhere = 2;

    // The level's run starts: recorded, or played from a prepared replay; with the ghost of the
    // player's best run of the level where the Ghost setting shows one.
    void StartRun();
    bool GhostShown() const;
    // Every physics step of play goes to the recorder, with the tractor in play.
    void OnPhysicsStep() override;
    // The run ends at the end of the frame in which the level ended.
    void OnAfterFrame() override;

    // Sent to the background mid-level, the level pauses as its pause button would pause it, so
    // that the player comes back to the pause panel (and the ad shown on return covers a stopped
    // clock).
    void OnAppPause(bool paused) override;

    bool LevelEnded() const;
    // The first steps of every completion: the clock stops, the finish effect and the doubled
    // reward's button show, and the completion sequence (LevelCompleteAnimations) is due in a
    // second of scaled time.
    void BeginCompletion();
    // The completion panel counts in the two amounts that were paid, which add up to the cash the
    // completion gave; `scramble` is the characters that roll before each digit settles ("" for
    // every numeral).
    void RevealPaidAmounts(int levelPart, int earnedPart, const char* scramble);
    // The level's music obeys the stored music switch whenever the level asks for it.
    void SwitchMusicOn();
    // The short sting of a completed or failed level, as the music stops.
    void PlayOutcomeSound(bool completed);
    // The failure itself: stored, slow motion, music off, and the failure panel after
    // `levelFailedTime` seconds of real time.
    void FailLevel();

private:
    Self& Fields() { return static_cast<Self&>(*this); }
    const Self& Fields() const { return static_cast<const Self&>(*this); }
    void GiveDoubledReward();
    // A watched replay ends before a button of its completion panel acts, which then acts on the
    // player's own progress as the real panel's would.
    void EndWatchedReplay();
    // Pause and the scene switches share these first steps.
    void LeaveThrough(Leaving leaving);
    Routine WaitLevelFailed();
    Routine WaitRestart();
    Routine WaitHome();
    Routine WaitNextLevel();

    // The scene switch of restart, home and next; a second tap while it runs is ignored.
    SceneSwitch leaving_;
    bool runEnded_ = false;
};

}  // namespace furrow
