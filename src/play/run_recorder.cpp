/*
 * Carries one run at a time in current_, from BeginRun to EndRun, either as a fresh recording or
 * as a replay handed over by PrepareReplay. A replay must be prepared before its scene is loaded,
 * since BeginRun takes it up when scene and level match. NotePlayStep adds poses to a recording in
 * between, and EndRun sends a recording to lastRun_ and the shelf but a replay's outcome to
 * replayedOutcome_ alone. GhostRun reads back what the shelf wrote.
 */
#include "play/run_recorder.h"

#include "menus/level_manager.h"
#include "menus/level_parking_manager.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/replay/input_tape.h"
#include "platform/scene_object.h"
#include "platform/services/app.h"
#include "play/content_digest.h"
#include "progress/cash.h"

namespace furrow {

// assetsFolder_ is copied before the move because it is declared before shelf_. workerLog_ is
// declared before shelf_ too, so it outlives the shelf's thread, which may log until it is joined.
RunRecorder::RunRecorder(Engine& engine, std::filesystem::path replayFolder,
                         std::filesystem::path assetsFolder)
    : engine_(engine), assetsFolder_(assetsFolder), shelf_(std::move(replayFolder), std::move(assetsFolder), workerLog_) {}

void RunRecorder::BeginRun(const std::string& scene, int level) {
    InputTape* tape = engine_.FindSystem<InputTape>();
    App* app = engine_.FindSystem<App>();
    if (tape == nullptr || app == nullptr) {
        return;
    }
    const PrefsStore& store = engine_.System<PrefsStore>();
    if (prepared_ && prepared_->scene == scene && prepared_->level == level) {
        current_ = std::move(prepared_);
        // A moved-from optional still holds a value, so it is emptied by hand.
        prepared_.reset();
        replaying_ = true;
        replayedOutcome_.reset();
        tape->Load(current_->tape);
    } else {
        // Playing on after a replay (restart, next level) is play of its own again.
        prepared_.reset();
        tape->Stop();
        replaying_ = false;
        current_ = ReplayFile{};
        current_->scene = scene;
        current_->level = level;
        current_->settings = RunSettings::Read(store);
        current_->seed = app->DrawSeed();
    }
    // The cash the run changes is measured from here.
    current_->outcome = RunOutcome{};
    // Holds the starting balance until EndRun turns it into the change: 500 before and 1500 after
    // give +1000.
    current_->outcome.cash = Cash::Stored(store);
    current_->poses = PoseTrack{};
    playSteps_ = 0;
    app->Reseed(current_->seed);
    tape->Begin();
}

void RunRecorder::EndRun(RunOutcome outcome) {
    InputTape* tape = engine_.FindSystem<InputTape>();
    if (!current_ || tape == nullptr) {
        return;
    }
    outcome.cash = Cash::Stored(engine_.System<PrefsStore>()) - current_->outcome.cash;
    if (replaying_) {
        replayedOutcome_ = outcome;
        current_.reset();
        return;
    }
    std::optional<Tape> recorded = tape->Finish();
    // Without a finished tape the run is dropped, and lastRun_ keeps the earlier one.
    if (!recorded) {
        current_.reset();
        return;
    }
    current_->outcome = outcome;
    current_->tape = std::move(*recorded);
    lastRun_ = std::move(current_);
    current_.reset();
    shelf_.Keep(*lastRun_);
}

void RunRecorder::NotePlayStep(const SceneObject* tractor) {
    if (!current_) {
        return;
    }
    if (!replaying_ && playSteps_ % PoseTrack::kStepsPerSample == 0) {
        if (tractor != nullptr && tractor->ActiveInHierarchy()) {
            current_->poses.Add(tractor->Path(), tractor->Position(), tractor->Rotation());
        } else {
            // A step without a tractor still takes a sample, so sample n stays the one of step n *
            // kStepsPerSample.
            current_->poses.AddNone();
        }
    }
    ++playSteps_;
}

std::optional<ReplayFile> RunRecorder::GhostRun(const std::string& scene, int level) {
    if (shelf_.Folder().empty()) {
        return std::nullopt;
    }
    // The level's last run may still be on its way to the disk.
    shelf_.Flush();
    const std::filesystem::path best = ReplayShelf::BestPath(shelf_.Folder(), scene, level);
    std::error_code error;
    if (!std::filesystem::exists(best, error)) {
        return std::nullopt;
    }
    try {
        ReplayFile run = ReplayFile::Load(best);
        // A digest that cannot be taken is an empty optional and matches no run.
        if (!run.outcome.completed || run.poses.Empty() ||
            ContentDigest::Of(assetsFolder_, scene) != std::optional<std::uint64_t>(run.contentDigest)) {
            return std::nullopt;
        }
        return run;
    } catch (const std::exception& fault) {
        // The shelf moves a damaged best run aside when the level's next run is kept.
        engine_.GetLog().Warning("[replay] no ghost: " + best.string() + ": " + fault.what());
        return std::nullopt;
    }
}

void RunRecorder::PrepareReplay(const ReplayFile& replay) {
    replay.settings.Apply(engine_.System<PrefsStore>());
    if (replay.scene == "ParkingMode") {
        LevelParkingManager::levelNumber = replay.level;
    } else {
        LevelManager::levelNumber = replay.level;
    }
    prepared_ = replay;
    replayedOutcome_.reset();
}

void RunRecorder::EndOfFrame() {
    // The shelf's thread writes to workerLog_; its lines reach the engine's log here.
    workerLog_.DrainInto(engine_.GetLog());
}

}  // namespace furrow
