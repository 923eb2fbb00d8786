#pragma once

#include <string>

namespace furrow {

class TextLabel;

// The text of a level clock in both modes. Whole seconds are the time truncated toward zero, so a
// time just below zero still shows "0: 0".
class LevelClock {
public:
    // "0: 7" below a minute (no leading zero), "2:05" from a minute on.
    static std::string Text(float secondsLeft);
    // The text before the clock first runs: a blank and the whole seconds (" 90").
    static std::string StartText(float secondsLeft);
    // One frame of a running clock: counts `secondsLeft` down by `deltaTime` and shows it on
    // `text`, or, once it has gone below zero, leaves both and returns false: time is up.
    static bool CountDown(float& secondsLeft, double deltaTime, TextLabel& text);
};

}  // namespace furrow
