#include "play/replay_watch.h"

#include <string>

#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "menus/tractor_selection.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/replay/input_tape.h"
#include "platform/scenes/scene_loader.h"
#include "platform/services/analytics_service.h"
#include "play/run_recorder.h"
#include "progress/prefs_keys.h"

namespace furrow {

void ReplayWatch::Request(bool rewardOpen) {
    if (!watching_) {
        rewardOpen_ = rewardOpen;
    }
    requested_ = true;
}

void ReplayWatch::Begin() {
    requested_ = false;
    RunRecorder* recorder = engine_.FindSystem<RunRecorder>();
    if (recorder == nullptr || !recorder->LastRun()) {
        return;
    }
    PrefsStore& store = engine_.System<PrefsStore>();
    if (watching_) {
        // Again from the start, on the progress as the player has it.
        store.EndSandbox();
    } else {
        careerLevel_ = LevelManager::levelNumber;
        parkingLevel_ = LevelParkingManager::levelNumber;
        tractor_ = TractorSelection::tractorIndex;
        if (const AnalyticsService* analytics = engine_.FindSystem<AnalyticsService>()) {
            analyticsOn_ = analytics->IsEnabled();
        }
        watching_ = true;
    }
    HoldProgressBack();
    skipping_ = false;
    const ReplayFile run = *recorder->LastRun();
    engine_.System<InputTape>().Stop();
    recorder->PrepareReplay(run);
    engine_.System<SceneLoader>().LoadScene(run.scene);
    // The level comes in at the end of this frame, and its tape starts there.
    engine_.Tick(0);
    pace_.Reset();
}

void ReplayWatch::HoldProgressBack() {
    PrefsStore& store = engine_.System<PrefsStore>();
    store.BeginSandbox();
    // The replayed level's scene reads these as it starts (the ads manager and GameSettings).
    store.SetString(PrefsKeys::RemoveAds, "true");
    store.SetInt(PrefsKeys::AnalyticsEnabled, 0);
    if (AnalyticsService* analytics = engine_.FindSystem<AnalyticsService>()) {
        analytics->SetEnabled(false);
    }
}

void ReplayWatch::Advance(double realSeconds, float speed) {
    InputTape& tape = engine_.System<InputTape>();
    if (skipping_) {
        for (int frame = 0; frame < kSkipFramesPerAdvance && skipping_; ++frame) {
            skipping_ = tape.PlayFrame();
        }
    } else {
        pace_.Advance(engine_, tape, realSeconds, speed);
    }
    const bool ended = engine_.System<RunRecorder>().ReplayedOutcome().has_value();
    if (watching_ && !ended && (!tape.Fault().empty() || tape.PlayedOut())) {
        // The replayed level did not end as the run did, and is no panel to go on from: the player
        // goes home on their own progress.
        engine_.GetLog().Warning("[replay] the watched replay went out of step (" +
                                 (tape.Fault().empty() ? std::string("it ended before the level") : tape.Fault()) +
                                 "); back to the home menu");
        End();
        engine_.System<SceneLoader>().LoadScene("HomeScene");
    }
}

void ReplayWatch::Skip() {
    skipping_ = watching_ && !engine_.System<InputTape>().PlayedOut();
}

void ReplayWatch::End() {
    if (!watching_) {
        return;
    }
    watching_ = false;
    skipping_ = false;
    requested_ = false;
    engine_.System<InputTape>().Stop();
    engine_.System<PrefsStore>().EndSandbox();
    LevelManager::levelNumber = careerLevel_;
    LevelParkingManager::levelNumber = parkingLevel_;
    TractorSelection::tractorIndex = tractor_;
    if (AnalyticsService* analytics = engine_.FindSystem<AnalyticsService>()) {
        analytics->SetEnabled(analyticsOn_);
    }
}

}  // namespace furrow
