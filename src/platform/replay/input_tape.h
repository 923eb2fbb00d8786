#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine_system.h"
#include "platform/math_types.h"
#include "platform/vehicle/vehicle_input.h"

namespace furrow {

class ByteReader;
class ByteWriter;
class Engine;
class Selectable;

// The engine's clocks where a tape begins: a run played again starts from the same clock values
// and the same part of a physics step waiting, so that every frame, step, wait and delayed call
// falls where it fell.
struct TapeStart {
    double time = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    // Seconds of scaled time in the engine's physics accumulator.
    double physicsBacklog = 0;
};

// One recorded stretch of play.
struct Tape {
    TapeStart start;
    // The records, in the order of play (see InputTape); checked by InputTape::Check.
    std::vector<std::uint8_t> records;
    std::int64_t frames = 0;

    void Write(ByteWriter& out) const;
    // Reads and checks what Write wrote; throws ReplayFormatError.
    static Tape Read(ByteReader& in);
};

// Records what the player did, as the game took it, and plays it back into the same engine state:
// the real length of every frame, the vehicle input of every physics step after the control
// scheme's mapping (throttle, brake, steer as VehicleController applied them), the on-foot
// player's walking direction in the world after the stick was read in the view, every button and
// toggle pressed (by object path, in the UI phase of a frame or between frames; not those of
// objects kept across loads, such as an ad's close button, which a replay plays without) and the
// application going to the background and back. Since the engine is deterministic under its fixed
// step, nothing else needs recording: what the keys, sticks, wheels and their settings were does
// not matter once their result is on tape.
//
// Added to the engine before the UI input system, so that a press played in the UI phase lands
// where the player's press landed. The game calls Begin when a run starts (a level's scene comes
// in): with a tape loaded it plays that tape from there, otherwise it records.
class InputTape : public EngineSystem {
public:
    explicit InputTape(Engine& engine) : engine_(engine) {}

    enum class Mode { Idle, Recording, Playing };

    // Playing: the clocks are set to the tape's start. Recording: a new tape starts from here (a
    // tape still recording is dropped: the run was left).
    void Begin();
    // Ends the recording and hands over its tape; nullopt when not recording.
    std::optional<Tape> Finish();
    // The next Begin plays `tape` instead of recording.
    void Load(Tape tape);
    // Stops recording or playing; a loaded tape is dropped.
    void Stop();

    Mode CurrentMode() const { return mode_; }
    bool Recording() const { return mode_ == Mode::Recording; }
    bool Playing() const { return mode_ == Mode::Playing; }
    bool Loaded() const { return loaded_.has_value(); }

    // Playing: runs what happened before the next frame, then that frame with its recorded length.
    // False (and no frame) once the tape is played out or went out of step with the game. Played
    // out, the engine may run on: the movers then stand still, so that the level's own ending shows.
    bool PlayFrame();
    // Real seconds of the frame played last.
    double LastFrameSeconds() const { return lastDelta_; }
    // Frames played so far and the tape's length in frames.
    std::int64_t FramesPlayed() const { return framesPlayed_; }
    std::int64_t FramesTotal() const { return playing_.frames; }
    bool PlayedOut() const { return mode_ == Mode::Playing && cursor_ == playing_.records.size(); }
    // Why playing stopped early ("frame 812: the game walked where the tape has a press"); empty
    // while the game and the tape agree.
    const std::string& Fault() const { return fault_; }

    // The hooks of the engine's movers and controls. Recording, they note the value and return
    // it; playing, they return the recorded one; idle, they return what they are given.
    VehicleInput Vehicle(const VehicleInput& applied);
    Vec3 Walk(Vec3 direction);
    void NotePress(const Selectable& pressed);

    void Animate(const Time& time) override;
    void EndOfFrame() override;
    void AppPause(bool paused) override;

    // Walks `records` through to their end; throws ReplayFormatError naming the offset of the
    // first record that is cut short or unknown. Returns the number of frames.
    static std::int64_t Check(std::span<const std::uint8_t> records, std::size_t fileOffset);

private:
    void MarkFrame();
    std::uint8_t PeekTag() const;
    bool Expect(std::uint8_t tagFamily, const char* what);
    void Fail(const std::string& problem);
    void PlayPresses(std::uint8_t tag);

    Engine& engine_;
    Mode mode_ = Mode::Idle;
    // Recording.
    std::vector<std::uint8_t> out_;
    TapeStart start_;
    std::int64_t frames_ = 0;
    // Playing.
    std::optional<Tape> loaded_;
    Tape playing_;
    std::size_t cursor_ = 0;
    std::int64_t framesPlayed_ = 0;
    std::string fault_;
    // Both: the frame the records are at, whether its end has passed (a press then falls between
    // frames), and the last values of each kind, which later records change.
    std::int64_t frame_ = 0;
    bool frameEnded_ = true;
    double lastDelta_ = -1;
    VehicleInput lastVehicle_;
    Vec2 lastWalk_{0, 0};
};

}  // namespace furrow
