#include "platform/input/input_state.h"

#include <algorithm>

namespace furrow {

const Touch* InputState::FindTouch(int id) const {
    auto found =
        std::find_if(touches_.begin(), touches_.end(), [id](const Touch& touch) { return touch.id == id; });
    return found == touches_.end() ? nullptr : &*found;
}

void InputState::SetKey(Key key, bool down) {
    if (down && !held_[Index(key)]) {
        pressed_[Index(key)] = true;
    }
    held_[Index(key)] = down;
}

void InputState::SetButton(GamepadButton button, bool down) {
    if (down && !padHeld_[Index(button)]) {
        padPressed_[Index(button)] = true;
    }
    padHeld_[Index(button)] = down;
}

void InputState::TouchDown(int id, Vec2 position) {
    TouchUp(id);
    touches_.push_back({id, position, position, true});
}

void InputState::TouchMove(int id, Vec2 position) {
    for (Touch& touch : touches_) {
        if (touch.id == id) {
            touch.position = position;
        }
    }
}

void InputState::TouchUp(int id) {
    auto found =
        std::find_if(touches_.begin(), touches_.end(), [id](const Touch& touch) { return touch.id == id; });
    if (found != touches_.end()) {
        ended_.push_back(*found);
        touches_.erase(found);
    }
}

void InputState::AppPause(bool paused) {
    if (!paused) {
        return;
    }
    held_.fill(false);
    padHeld_.fill(false);
    // Cancelled, not lifted: a finger that was on a button does not press it.
    touches_.clear();
    ended_.clear();
    stick_ = {0, 0};
    leftTrigger_ = 0;
    rightTrigger_ = 0;
    touchStick_ = {0, 0};
}

void InputState::EndOfFrame() {
    pressed_.fill(false);
    padPressed_.fill(false);
    ended_.clear();
    for (Touch& touch : touches_) {
        touch.began = false;
    }
}

}  // namespace furrow
