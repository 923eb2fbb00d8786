/*
 * Holds the input state of one frame and derives held values and press edges from it. The setters
 * and touch methods record what is reported; queries on actions look up the bound keys and control
 * in the ActionMap and combine their states. Keys and buttons store a press edge when it arrives,
 * while triggers and stick directions get theirs by comparing the present value with what
 * EndOfFrame noted. EndOfFrame must therefore run after the frame's readers.
 */
#include "platform/input/input_state.h"

#include <algorithm>

namespace furrow {

namespace {

constexpr auto kFirstAnalog = static_cast<std::size_t>(PadControl::LeftTrigger);

}  // namespace

float InputState::Value(PadControl control) const {
    switch (control) {
        case PadControl::LeftTrigger:
            return leftTrigger_;
        case PadControl::RightTrigger:
            return rightTrigger_;
        case PadControl::StickLeft:
            // One axis serves two opposite controls: with stick_.x at -0.7, StickLeft is 0.7 and
            // StickRight is 0.
            return std::max(0.0f, -stick_.x);
        case PadControl::StickRight:
            return std::max(0.0f, stick_.x);
        case PadControl::StickUp:
            return std::max(0.0f, stick_.y);
        case PadControl::StickDown:
            return std::max(0.0f, -stick_.y);
        default:
            return padHeld_.at(Index(control)) ? 1.0f : 0.0f;
    }
}

bool InputState::Pressed(PadControl control) const {
    const std::size_t index = Index(control);
    // Below LeftTrigger the numbers equal those of GamepadButton, so the index fits padPressed_.
    if (index < kFirstAnalog) {
        return padPressed_.at(index);
    }
    // A trigger going from 0.3 to 0.6 counts as pressed until EndOfFrame notes it as held.
    return Held(control) && !analogHeldBefore_.at(index);
}

float InputState::Value(InputAction action) const {
    float value = 0;
    for (int slot = 0; slot < ActionMap::kKeySlots; ++slot) {
        if (const std::optional<Key> key = actions_.KeyOf(action, slot); key && Held(*key)) {
            value = 1;
        }
    }
    if (const std::optional<PadControl> control = actions_.PadOf(action)) {
        value = std::max(value, Value(*control));
    }
    return value;
}

bool InputState::Held(InputAction action) const {
    return Value(action) >= kAnalogHeld;
}

// Each binding is asked for its own edge, so pressing the second key while the first is held
// counts as a press although Held does not change.
bool InputState::Pressed(InputAction action) const {
    for (int slot = 0; slot < ActionMap::kKeySlots; ++slot) {
        if (const std::optional<Key> key = actions_.KeyOf(action, slot); key && Pressed(*key)) {
            return true;
        }
    }
    const std::optional<PadControl> control = actions_.PadOf(action);
    return control && Pressed(*control);
}

std::optional<Key> InputState::FirstPressedKey() const {
    for (std::size_t i = 0; i < pressed_.size(); ++i) {
        if (pressed_[i]) {
            return static_cast<Key>(i);
        }
    }
    return std::nullopt;
}

std::optional<PadControl> InputState::FirstPressedPadControl() const {
    for (std::size_t i = 0; i < static_cast<std::size_t>(PadControl::Count); ++i) {
        if (Pressed(static_cast<PadControl>(i))) {
            return static_cast<PadControl>(i);
        }
    }
    return std::nullopt;
}

const Touch* InputState::FindTouch(int id) const {
    auto found =
        std::find_if(touches_.begin(), touches_.end(), [id](const Touch& touch) { return touch.id == id; });
    return found == touches_.end() ? nullptr : &*found;
}

void InputState::SetKey(Key key, bool down) {
    // A repeated down while the key is held sets no new edge; a release leaves pressed_ alone, so
    // a tap within one frame is still seen.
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
    // Ends an earlier touch with the same id first, so that touches_ holds an id at most once.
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
    analogHeldBefore_.fill(false);
}

void InputState::TurnWheel(Vec2 position, float notches) {
    wheelPosition_ = position;
    wheelNotches_ += notches;
}

void InputState::EndOfFrame() {
    wheelNotches_ = 0;
    pressed_.fill(false);
    padPressed_.fill(false);
    // Starts at the first analog control, as buttons have stored edges and do not use this array.
    for (std::size_t i = kFirstAnalog; i < analogHeldBefore_.size(); ++i) {
        analogHeldBefore_[i] = Held(static_cast<PadControl>(i));
    }
    ended_.clear();
    for (Touch& touch : touches_) {
        touch.began = false;
    }
}

}  // namespace furrow
