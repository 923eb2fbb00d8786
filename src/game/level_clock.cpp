/*
 * Formats a level's remaining time and counts it down frame by frame, with both texts sharing one
 * truncation to whole seconds.
 */
#include "game/level_clock.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/text_label.h"

namespace furrow {

namespace {

int WholeSeconds(float seconds) {
    return static_cast<int>(std::trunc(seconds));
}

}  // namespace

std::string LevelClock::Text(float secondsLeft) {
    const int seconds = WholeSeconds(secondsLeft);
    if (secondsLeft < 60) {
        return "0: " + std::to_string(seconds);
    }
    char text[32];
    // 125.7 seconds become 125, shown as "2:05".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

std::string LevelClock::StartText(float secondsLeft) {
    return " " + std::to_string(WholeSeconds(secondsLeft));
}

bool LevelClock::CountDown(float& secondsLeft, double deltaTime, TextLabel& text) {
    // With 0.01 left, a frame of 0.02 still shows "0: 0" and returns true; the next call returns
    // false.
    if (secondsLeft < 0) {
        return false;
    }
    secondsLeft -= static_cast<float>(deltaTime);
    text.text = Text(secondsLeft);
    return true;
}

}  // namespace furrow
