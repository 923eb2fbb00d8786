/*
 * Translates keys, controller controls and actions to text and back through one constant table per
 * enum. A value's number is its index in the table, so going to text is a direct access, and going
 * back is a linear search whose position becomes the enum value. The tables must therefore stay in
 * the order of their enums.
 */
#include "platform/input/input_names.h"

#include <array>
#include <cstddef>

namespace furrow {

namespace {

// The size comes from Key::Count, so a surplus name fails to compile, but a missing one shifts the
// names after it and leaves an empty text at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames{
    "A",     "B",    "C",   "D",         "E",    "F",      "G",      "H",     "I",   "J",       "K",
    "L",     "M",    "N",   "O",         "P",    "Q",      "R",      "S",     "T",   "U",       "V",
    "W",     "X",    "Y",   "Z",         "0",    "1",      "2",      "3",     "4",   "5",       "6",
    "7",     "8",    "9",   "Up",        "Down", "Left",   "Right",  "Space", "Esc", "Enter",   "Tab",
    "Shift", "Ctrl", "Alt", "Backspace", "F1",   "F2",     "F3",     "F4",    "F5",  "F6",      "F7",
    "F8",    "F9",   "F10", "F11",       "F12",  "Insert", "Delete", "Home",  "End", "Page Up", "Page Down",
    "-",     "=",    "[",   "]",         ";",    "'",      ",",      ".",     "/",   "\\",      "`"};

constexpr std::array<std::string_view, static_cast<std::size_t>(PadControl::Count)> kPadNames{
    "A",          "B",           "X",          "Y",          "Left Bumper", "Right Bumper", "Back",
    "Start",      "D-pad Up",    "D-pad Down", "D-pad Left", "D-pad Right", "Left Trigger", "Right Trigger",
    "Stick Left", "Stick Right", "Stick Up",   "Stick Down"};

constexpr std::array<std::string_view, static_cast<std::size_t>(InputAction::Count)> kActionNames{
    "Drive", "Brake", "SteerLeft", "SteerRight", "Pause", "Camera"};

// Compares whole names and casts the index of the match: "Up" sits at 36 and gives Key::Up, while
// "up" gives nullopt. The caller picks the enum, since "A" names both a key and a button.
template <class Enum, std::size_t N>
std::optional<Enum> Find(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

// at() throws std::out_of_range for Key::Count, which has no name.
std::string_view InputNames::Name(Key key) {
    return kKeyNames.at(static_cast<std::size_t>(key));
}

std::string_view InputNames::Name(PadControl control) {
    return kPadNames.at(static_cast<std::size_t>(control));
}

std::string_view InputNames::Name(InputAction action) {
    return kActionNames.at(static_cast<std::size_t>(action));
}

std::optional<Key> InputNames::KeyNamed(std::string_view name) {
    return Find<Key>(kKeyNames, name);
}

std::optional<PadControl> InputNames::PadControlNamed(std::string_view name) {
    return Find<PadControl>(kPadNames, name);
}

std::optional<InputAction> InputNames::ActionNamed(std::string_view name) {
    return Find<InputAction>(kActionNames, name);
}

}  // namespace furrow
