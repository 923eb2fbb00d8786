#pragma once

namespace furrow {

class Engine;
class InputTape;

// Plays a tape at the pace of real time: each call plays the recorded frames that fall into a
// stretch of real time, sped up or slowed, at the lengths they were recorded at (at most
// kMaxFramesPerAdvance a call: a window far slower than the recording drops what it cannot catch up
// with). Once the tape is played out, or went out of step, the engine runs on in frames of that
// stretch, so that the level's own ending plays.
class ReplayPace {
public:
    // 4x on a 30 Hz display.
    static constexpr int kMaxFramesPerAdvance = 16;

    void Advance(Engine& engine, InputTape& tape, double realSeconds, float speed);
    void Reset() { owed_ = 0; }

private:
    // Real seconds of replay owed to the level; negative while the last frame played ran ahead.
    double owed_ = 0;
};

}  // namespace furrow
