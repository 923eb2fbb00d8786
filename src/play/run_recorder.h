#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine_system.h"
#include "platform/services/worker_log.h"
#include "play/replay_file.h"
#include "play/replay_shelf.h"

namespace furrow {

class Engine;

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
    WorkerLog workerLog_;
    ReplayShelf shelf_;
    std::optional<ReplayFile> prepared_;
    // The run being recorded or replayed.
    std::optional<ReplayFile> current_;
    bool replaying_ = false;
    std::optional<RunOutcome> replayedOutcome_;
    std::optional<ReplayFile> lastRun_;
};

}  // namespace furrow
