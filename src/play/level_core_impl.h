/*
 * Runs one level from the opening of its recording to the scene switch that leaves it. StartRun
 * opens the run, OnPhysicsStep feeds it while play is on, and the first OnAfterFrame that finds
 * isLevelCompleted or isLevelFailed set closes it. The same two flags, read through LevelEnded,
 * keep an ended level from failing or from being paused by the background. Restart, home and next
 * end a watched replay, then go through LeaveThrough to a routine held by leaving_, whose running
 * state blocks further taps. Whatever differs between the modes is reached through Fields(), which
 * is this object as Self.
 */
#pragma once

// The definitions of LevelCore, for the controller source that instantiates it for its mode.
#include <string>

#include "game/level_clock.h"
#include "monetization/ad_requests.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_batch.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/text_label.h"
#include "play/ghost_tractor.h"
#include "play/level_core.h"
#include "play/replay_watch.h"
#include "play/run_recorder.h"
#include "progress/cash.h"
#include "progress/prefs_keys.h"
#include "progress/unlock_rule.h"
#include "settings/audio_manager.h"
#include "settings/game_settings.h"
#include "settings/setting_catalog.h"
#include "settings/sound_switches.h"

namespace furrow {

template <class Self>
void LevelCore<Self>::DescribeOperations(TypeBuilder<Self>& type) {
    // The text names stand apart from the C++ identifiers, so renaming a method leaves its
    // registered name as it was until the string is changed too.
    type.Operation("TimeCalculation", &LevelCore::TimeCalculation);
    type.Operation("TimeOver", &LevelCore::TimeOver);
    type.Operation("Reward2X", &LevelCore::Reward2X);
    type.Operation("PauseButton", &LevelCore::PauseButton);
    type.Operation("ResumeButton", &LevelCore::ResumeButton);
    type.Operation("RestartButton", &LevelCore::RestartButton);
    type.Operation("HomeButton", &LevelCore::HomeButton);
    type.Operation("NextButton", &LevelCore::NextButton);
    type.Operation("WatchReplayButton", &LevelCore::WatchReplayButton);
}

template <class Self>
void LevelCore<Self>::StartRun() {
    RunRecorder* recorder = GetEngine().template FindSystem<RunRecorder>();
    if (recorder == nullptr) {
        return;
    }
    // The run begins before the ghost is considered, so it is recorded or replayed whether or not
    // a ghost is shown. Without a recorder there is neither.
    recorder->BeginRun(Self::kPlayScene, Self::LevelNumber());
    // A replay shows the run it plays alone.
    if (recorder->Replaying() || !GhostShown()) {
        return;
    }
    // With no best run for this scene and level there is nothing to spawn. The poses are moved
    // out, as the rest of the file is dropped here.
    if (std::optional<ReplayFile> best = recorder->GhostRun(Self::kPlayScene, Self::LevelNumber())) {
        GhostTractor::Spawn(*Object().GetScene(), std::move(best->poses));
    }
}

template <class Self>
bool LevelCore<Self>::GhostShown() const {
    const SettingDefinition& setting = *SettingCatalog::Find(PrefsKeys::Ghost);
    // The catalog's default stands in while there is no GameSettings instance.
    const std::int32_t where = GameSettings::instance ? GameSettings::instance->Value(PrefsKeys::Ghost)
                                                      : setting.defaultValue;
    // kPlayScene is a const char*, so it is wrapped in a std::string to compare characters and not
    // addresses. A value of 1 gives a ghost in ParkingMode alone, 2 in both modes, 0 in neither.
    return where == kGhostEverywhere || (where == kGhostInParking && std::string(Self::kPlayScene) == "ParkingMode");
}

template <class Self>
void LevelCore<Self>::OnPhysicsStep() {
    // Steps under the objective panel are left out, so the first step noted is the first of actual
    // play. Ghost and run are matched by that count.
    if (!isGameStarted || LevelEnded()) {
        return;
    }
    if (RunRecorder* recorder = GetEngine().template FindSystem<RunRecorder>()) {
        recorder->NotePlayStep(activeTractor.Get());
    }
}

template <class Self>
void LevelCore<Self>::OnAfterFrame() {
    // The ending flags stay set in the frames that follow, so runEnded_ lets just the first of
    // them close the run.
    if (runEnded_ || !LevelEnded()) {
        return;
    }
    runEnded_ = true;
    if (RunRecorder* recorder = GetEngine().template FindSystem<RunRecorder>()) {
        // The mode supplies time, stars and hits; how the level ended is filled in from this
        // base's own flags.
        RunOutcome outcome = Fields().Outcome();
        outcome.completed = isLevelCompleted;
        outcome.failed = isLevelFailed;
        recorder->EndRun(outcome);
    }
}

template <class Self>
void LevelCore<Self>::TimeCalculation() {
    // While isTimerOn is false, CountDown is not called and levelTime stands still. A false result
    // means the time is up; FailLevel then clears isTimerOn, so the next frame does not time out
    // again.
    if (isTimerOn && !LevelClock::CountDown(levelTime, GetTime().deltaTime, *timeRemainingText)) {
        TimeOver();
    }
}

template <class Self>
void LevelCore<Self>::TimeOver() {
    PrefsStore& store = GetEngine().template System<PrefsStore>();
    // The time-out and the failure it brings are kept together.
    const PrefsBatch timeUp(store);
    store.SetInt(PrefsKeys::Earning, 0);
    store.SetInt(PrefsKeys::Time, 0);
    store.SetString(PrefsKeys::GameOver, "TimeUp");
    // Called while timeUp is still in scope, so the failure's own writes join the batch. Where
    // this leads to FailLevel, GameOver ends as "LevelFailed".
    Fields().GameFailed();
}

template <class Self>
void LevelCore<Self>::OnAppPause(bool paused) {
    // Without the isGamePaused test, a level already paused would run OnPauseShown and ask for the
    // interstitial again. Coming back (paused false) does nothing here; the player resumes from
    // the panel.
    if (paused && isGameStarted && !LevelEnded() && !isGamePaused) {
        PauseButton();
    }
}

template <class Self>
bool LevelCore<Self>::LevelEnded() const {
    return isLevelCompleted || isLevelFailed;
}

template <class Self>
void LevelCore<Self>::BeginCompletion() {
    isTimerOn = false;
    finishVFX->SetActive(true);
    isLevelCompleted = true;
    // A doubled reward taken before the replay was watched is not offered again.
    const ReplayWatch* watch = GetEngine().template FindSystem<ReplayWatch>();
    // Outside a watched replay the button shows. During one it follows RewardOpen;
    // WatchReplayButton hands the button's state to the watch when it asks for the replay.
    DoubleRewardBtn->SetActive(watch == nullptr || !watch->Watching() || watch->RewardOpen());
    doubleCashBar->SetActive(false);
    // The sequence is called by name, since this base has no such method.
    DelayedCall("LevelCompleteAnimations", kCompletionDelay);
}

template <class Self>
void LevelCore<Self>::RevealPaidAmounts(int levelPart, int earnedPart, const char* scramble) {
    TextRevealOptions options;
    options.richText = true;
    options.scramble = ScrambleMode::Numerals;
    options.scrambleCharacters = scramble;
    // Both texts share one duration and one set of options, so the two amounts settle together.
    Tween::Text(*this, *lvlReward, " " + std::to_string(levelPart), kRevealSeconds, options);
    Tween::Text(*this, *finalScoreText, " " + std::to_string(earnedPart), kRevealSeconds, options);
}

template <class Self>
void LevelCore<Self>::FailLevel() {
    // A second failure, or one after completion, would overwrite the stored result and start
    // another wait for the panel.
    if (LevelEnded()) {
        return;
    }
    PrefsStore& store = GetEngine().template System<PrefsStore>();
    {
        // The inner block closes this batch once both values are set, before the sound and the
        // routine start.
        const PrefsBatch failure(store);
        store.SetString(PrefsKeys::GameOver, "LevelFailed");
        store.SetInt(PrefsKeys::Earning, 0);
    }
    GetTime().timeScale = kSlowMotion;
    isLevelFailed = true;
    isTimerOn = false;
    backGroundMusic->SetActive(false);
    PlayOutcomeSound(false);
    StartRoutine("WaitLevelFailed", WaitLevelFailed());
}

template <class Self>
void LevelCore<Self>::SwitchMusicOn() {
    backGroundMusic->SetActive(SoundSwitches::MusicOn(GetEngine().template System<PrefsStore>()));
}

template <class Self>
void LevelCore<Self>::PlayOutcomeSound(bool completed) {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        if (completed) {
            audio->PlayCompleteSound();
        } else {
            audio->PlayFailSound();
        }
    }
}

template <class Self>
Routine LevelCore<Self>::WaitLevelFailed() {
    // Real time, because the level runs at 0.3 by now: a wait of 3 seconds in scaled time would
    // last 10.
    co_await WaitRealSeconds{levelFailedTime};
    levelFailedPanel->SetActive(true);
    Fields().SendFailedProgression();
}

template <class Self>
void LevelCore<Self>::Reward2X() {
    EndWatchedReplay();
    if (TweenAnimation* animation =
            Fields().RewardWarningAnimation().template GetComponent<TweenAnimation>()) {
        animation->Restart();
    }
    // Cash is given from the callback and not here. When the request is turned down, the warning
    // shows instead.
    if (!ShowRewarded(RewardCallback(*this, [this] { GiveDoubledReward(); }))) {
        rewardWarning->SetActive(true);
    }
}

template <class Self>
void LevelCore<Self>::GiveDoubledReward() {
    // Kept in totalEarning first, so the amount added and the amount displayed are the same.
    // Hiding the button then keeps the reward from being asked for again on this panel.
    totalEarning = Fields().DoubledRewardAmount();
    Cash::Add(GetEngine().template System<PrefsStore>(), totalEarning);
    DoubleRewardBtn->SetActive(false);
    DoubleRewadPanel->SetActive(true);
    doubleCashBar->SetActive(true);
    doubleCashTxt->text = std::to_string(totalEarning);
}

template <class Self>
void LevelCore<Self>::PauseButton() {
    // Paused while leaving, the scaled hold of the switch would never end.
    if (leaving_.IsRunning(*this)) {
        return;
    }
    isGamePaused = true;
    pausePanel->SetActive(true);
    Fields().OnPauseShown();
    GetTime().timeScale = 0;
    ShowInterstitial("pause_btn");
}

template <class Self>
void LevelCore<Self>::ResumeButton() {
    pausePanel->SetActive(false);
    Fields().OnResumed();
    isGamePaused = false;
    GetTime().timeScale = 1;
}

template <class Self>
void LevelCore<Self>::RestartButton() {
    if (leaving_.IsRunning(*this)) {
        return;
    }
    EndWatchedReplay();
    Fields().OnRestarting();
    // FailLevel switches the music object off, so a restart after a failure brings it back, if the
    // stored switch allows.
    SwitchMusicOn();
    LeaveThrough(Leaving::Restart);
}

template <class Self>
void LevelCore<Self>::HomeButton() {
    if (leaving_.IsRunning(*this)) {
        return;
    }
    EndWatchedReplay();
    LeaveThrough(Leaving::Home);
}

template <class Self>
void LevelCore<Self>::NextButton() {
    // A second tap would raise the level number twice.
    if (leaving_.IsRunning(*this)) {
        return;
    }
    EndWatchedReplay();
    ShowInterstitial("next_btn");
    // Past the last level the number stays at 21 until the level list sets it again.
    Self::LevelNumber() += 1;
    // The number is raised before the switch, so the reloaded scene finds the new level. From 19
    // it becomes 20 and the play scene loads again; from 20 it becomes 21, past kLastLevel, and
    // the home scene loads.
    LeaveThrough(Self::LevelNumber() > UnlockRule::kLastLevel ? Leaving::Home : Leaving::Next);
}

template <class Self>
void LevelCore<Self>::WatchReplayButton() {
    if (ReplayWatch* watch = GetEngine().template FindSystem<ReplayWatch>(); watch != nullptr && !leaving_.IsRunning(*this)) {
        watch->Request(DoubleRewardBtn->ActiveSelf());
    }
}

template <class Self>
void LevelCore<Self>::EndWatchedReplay() {
    // End is called without asking whether a replay is being watched, so it has to accept both
    // cases.
    if (ReplayWatch* watch = GetEngine().template FindSystem<ReplayWatch>()) {
        watch->End();
    }
}

template <class Self>
void LevelCore<Self>::LeaveThrough(Leaving leaving) {
    loadingPanel->SetActive(true);
    // The button may have been tapped on the pause panel, so the paused state is undone before the
    // switch starts.
    pausePanel->SetActive(false);
    isGamePaused = false;
    GetTime().timeScale = 1;
    switch (leaving) {
        case Leaving::Restart:
            leaving_.Start(*this, "WaitRestart", WaitRestart());
            break;
        case Leaving::Home:
            leaving_.Start(*this, "WaitHome", WaitHome());
            break;
        case Leaving::Next:
            leaving_.Start(*this, "WaitNextLevel", WaitNextLevel());
            break;
    }
}

template <class Self>
Routine LevelCore<Self>::WaitRestart() {
    // This is no coroutine itself but returns the one Gated makes, so LeavingDisplay is evaluated
    // at the tap and not when the routine first runs.
    return SceneSwitch::Gated(*this, Self::kPlayScene, Fields().LeavingDisplay(Leaving::Restart));
}

template <class Self>
Routine LevelCore<Self>::WaitHome() {
    return SceneSwitch::Gated(*this, "HomeScene", Fields().LeavingDisplay(Leaving::Home));
}

template <class Self>
Routine LevelCore<Self>::WaitNextLevel() {
    // Loads the same scene as a restart; the level differs because NextButton has already raised
    // the number.
    return SceneSwitch::Gated(*this, Self::kPlayScene, Fields().LeavingDisplay(Leaving::Next));
}

}  // namespace furrow
