/*
 * Turns elapsed real time into a debt of replay seconds and pays it off in whole recorded frames,
 * or in one plain engine tick when the tape cannot play.
 */
#include "platform/replay/replay_pace.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/replay/input_tape.h"
#include "platform/time.h"

namespace furrow {

void ReplayPace::Advance(Engine& engine, InputTape& tape, double realSeconds, float speed) {
    owed_ += realSeconds * speed;
    if (tape.Playing() && !tape.PlayedOut() && tape.Fault().empty()) {
        for (int frame = 0; frame < kMaxFramesPerAdvance && owed_ > 0 && tape.PlayFrame(); ++frame) {
            owed_ -= tape.LastFrameSeconds();
        }
        // A negative debt is kept and delays the next frame.
        owed_ = std::min(owed_, Time::maximumDeltaTime);
        return;
    }
    engine.Tick(std::clamp(owed_, 0.0, Time::maximumDeltaTime));
    owed_ = 0;
}

}  // namespace furrow
