#pragma once

#include <cstdint>

#include "platform/engine_system.h"
#include "platform/replay/replay_pace.h"

namespace furrow {

class Engine;

// "Watch replay" on a completion panel: the run just finished plays again in the running game, its
// level loaded afresh and played from its tape, while the player's progress is held back. For the
// watch's length the prefs store is a sandbox (PrefsStore::BeginSandbox) in which ads are removed
// and analytics are off, and afterwards the store, the cross-scene statics (level numbers, the
// chosen tractor) and the analytics switch are as they were: watching pays, unlocks, stores and
// counts nothing, and no ad shows. The replay ends with the level's own completion panel; the
// buttons that leave it (next, restart, home, the doubled reward) end the watch first (End), so the
// player goes on from the real progress, to where the real panel would have taken them.
//
// Whoever runs the frames (the window, the scenario player) begins a requested watch between two
// frames (Begin) and, while watching, plays it through Advance instead of Engine::Tick.
class ReplayWatch : public EngineSystem {
public:
    explicit ReplayWatch(Engine& engine) : engine_(engine) {}

    // The run the recorder kept last is to be watched from its start (again, when it is being
    // watched). `rewardOpen`: the level's doubled reward can still be asked for; when it was taken,
    // the replay's completion panel does not offer it again.
    void Request(bool rewardOpen);
    bool Requested() const { return requested_; }
    // Between two frames: the level of the run comes in, playing its tape. Nothing without a run.
    void Begin();
    bool Watching() const { return watching_; }
    bool RewardOpen() const { return rewardOpen_; }

    // Frames of the tape each Advance plays while skipping: a three-minute run is over in about a
    // second of frames, and the window keeps drawing and answering meanwhile.
    static constexpr int kSkipFramesPerAdvance = 120;

    // Plays what falls into `realSeconds` at `speed`, or while skipping kSkipFramesPerAdvance
    // frames of the tape.
    void Advance(double realSeconds, float speed = 1);
    // Runs the rest of the replay on fast, to its completion panel.
    void Skip();
    bool Skipping() const { return skipping_; }
    // The player's store, statics and analytics back; the tape stopped.
    void End();

private:
    void HoldProgressBack();

    Engine& engine_;
    ReplayPace pace_;
    bool requested_ = false;
    bool watching_ = false;
    bool skipping_ = false;
    bool rewardOpen_ = false;
    // What the watch puts back.
    int careerLevel_ = 0;
    int parkingLevel_ = 0;
    int tractor_ = 0;
    bool analyticsOn_ = true;
};

}  // namespace furrow
