#pragma once

#include <filesystem>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine_system.h"
#include "platform/services/worker_log.h"
#include "play/replay_file.h"
#include "play/replay_shelf.h"

namespace furrow {

class Engine;
class SceneObject;

// Records every level played, from the moment its scene comes in to the end of the frame in which
// it is completed or failed, and keeps the run on the replay shelf; or, when a replay was prepared,
// plays that replay into the level instead and notes how it ended. The level controllers call
// BeginRun and EndRun (play/level_core.h); the engine's InputTape holds the records.
class RunRecorder : public EngineSystem {
public:
    // `replayFolder` is the shelf's folder; `assetsFolder` holds the scenes the content digests
    // are taken of.
    RunRecorder(Engine& engine, std::filesystem::path replayFolder, std::filesystem::path assetsFolder);

    // The scene `scene` came in to play `level`.
    void BeginRun(const std::string& scene, int level);
    // The level ended with `outcome` (its cash part is filled in here).
    void EndRun(RunOutcome outcome);

    // One physics step of the level's play (from its objective's confirmation to its end), with
    // the tractor in play then (nullptr: none, as on foot). Recording, its pose goes on the run's
    // PoseTrack every PoseTrack::kStepsPerSample steps.
    void NotePlayStep(const SceneObject* tractor);
    // Physics steps of play so far in this run; the ghost of an earlier run follows this count.
    std::int64_t PlaySteps() const { return playSteps_; }
    // Between BeginRun and EndRun.
    bool InRun() const { return current_.has_value(); }
    // The player's best run of the level when it can show as a ghost: completed, recorded on the
    // level's content as it is now, with the tractor's way; nullopt otherwise.
    std::optional<ReplayFile> GhostRun(const std::string& scene, int level);

    // The next run plays `replay`: the settings it was recorded with are stored (on `replay`'s
    // store, which should be a scratch one) and chosen, and the level number is set; the caller
    // then loads replay.scene.
    void PrepareReplay(const ReplayFile& replay);
    // A prepared replay is playing or has played; how the replayed run ended, once it has.
    bool Replaying() const { return replaying_; }
    const std::optional<RunOutcome>& ReplayedOutcome() const { return replayedOutcome_; }

    // The last recorded run that reached its outcome, as it went to the shelf.
    const std::optional<ReplayFile>& LastRun() const { return lastRun_; }
    ReplayShelf& Shelf() { return shelf_; }

    void EndOfFrame() override;

private:
    Engine& engine_;
    std::filesystem::path assetsFolder_;
    WorkerLog workerLog_;
    ReplayShelf shelf_;
    std::optional<ReplayFile> prepared_;
    // The run being recorded or replayed.
    std::optional<ReplayFile> current_;
    bool replaying_ = false;
    std::optional<RunOutcome> replayedOutcome_;
    std::optional<ReplayFile> lastRun_;
    std::int64_t playSteps_ = 0;
};

}  // namespace furrow
