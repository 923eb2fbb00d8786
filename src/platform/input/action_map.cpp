/*
 * Keeps a table of two optional keys and one optional controller control per action, and answers
 * lookups in both directions. Construction fills it from a constant table of defaults, which the
 * static default queries also read. Binding makes three checks in order: already in place,
 * reserved, held elsewhere; only then is the slot written. Both tables are indexed by the numeric
 * value of InputAction, so their rows must follow that enum.
 */
#include "platform/input/action_map.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace furrow {

namespace {

struct DefaultBinding {
    std::optional<Key> main;
    std::optional<Key> second;
    PadControl pad;
};

// In the order of InputAction.
constexpr std::array<DefaultBinding, static_cast<std::size_t>(InputAction::Count)> kDefaults{{
    {Key::W, Key::Up, PadControl::RightTrigger},
    {Key::S, Key::Down, PadControl::LeftTrigger},
    {Key::A, Key::Left, PadControl::StickLeft},
    {Key::D, Key::Right, PadControl::StickRight},
    {Key::Escape, std::nullopt, PadControl::Start},
    {Key::C, std::nullopt, PadControl::Y},
}};

// Throws for a slot outside 0..1 before the value is cast to std::size_t, where -1 would turn into
// a huge index.
void CheckSlot(int slot) {
    if (slot < 0 || slot >= ActionMap::kKeySlots) {
        throw std::out_of_range("key slot " + std::to_string(slot) + " of an action");
    }
}

}  // namespace

ActionMap::ActionMap() {
    ResetToDefaults();
}

std::optional<Key> ActionMap::KeyOf(InputAction action, int slot) const {
    CheckSlot(slot);
    return bindings_.at(Index(action)).keys[static_cast<std::size_t>(slot)];
}

std::optional<PadControl> ActionMap::PadOf(InputAction action) const {
    return bindings_.at(Index(action)).pad;
}

std::optional<Key> ActionMap::DefaultKey(InputAction action, int slot) {
    CheckSlot(slot);
    const DefaultBinding& binding = kDefaults.at(Index(action));
    return slot == 0 ? binding.main : binding.second;
}

std::optional<PadControl> ActionMap::DefaultPad(InputAction action) {
    return kDefaults.at(Index(action)).pad;
}

// Scans the actions in order and returns the first hit; since BindKey keeps a key in one place at
// most, there is no second one to miss.
std::optional<InputAction> ActionMap::ActionOf(Key key) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        const auto& keys = bindings_[i].keys;
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) {
            return static_cast<InputAction>(i);
        }
    }
    return std::nullopt;
}

std::optional<InputAction> ActionMap::ActionOf(PadControl control) const {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        // An emptied binding matches no control, because an optional without a value compares
        // unequal to any value.
        if (bindings_[i].pad == control) {
            return static_cast<InputAction>(i);
        }
    }
    return std::nullopt;
}

bool ActionMap::IsReserved(Key key) {
    switch (key) {
        case Key::Enter:
        case Key::Tab:
        case Key::Shift:
        case Key::F11:
        case Key::Q:
        case Key::E:
            return true;
        default:
            return false;
    }
}

bool ActionMap::IsReserved(PadControl control) {
    switch (control) {
        case PadControl::A:
        case PadControl::B:
        case PadControl::DPadUp:
        case PadControl::DPadDown:
        case PadControl::DPadLeft:
        case PadControl::DPadRight:
            return true;
        default:
            return false;
    }
}

ActionMap::BindResult ActionMap::BindKey(InputAction action, int slot, Key key) {
    CheckSlot(slot);
    auto& keys = bindings_.at(Index(action)).keys;
    // Tested first, so that binding the same key again succeeds instead of being refused as
    // TakenBySelf by the search below.
    if (keys[static_cast<std::size_t>(slot)] == key) {
        return {};
    }
    if (IsReserved(key)) {
        return {Refusal::Reserved, InputAction::Count};
    }
    // With the defaults, binding W to slot 1 of Drive finds Drive itself and gives TakenBySelf;
    // binding W to Brake gives TakenByOther with Drive as holder.
    if (const std::optional<InputAction> holder = ActionOf(key)) {
        return {*holder == action ? Refusal::TakenBySelf : Refusal::TakenByOther, *holder};
    }
    keys[static_cast<std::size_t>(slot)] = key;
    return {};
}

ActionMap::BindResult ActionMap::BindPad(InputAction action, PadControl control) {
    auto& pad = bindings_.at(Index(action)).pad;
    if (pad == control) {
        return {};
    }
    if (IsReserved(control)) {
        return {Refusal::Reserved, InputAction::Count};
    }
    // An action has a single control, and the case where it is this one returned above, so a
    // holder found here is another action.
    if (const std::optional<InputAction> holder = ActionOf(control)) {
        return {Refusal::TakenByOther, *holder};
    }
    pad = control;
    return {};
}

void ActionMap::ClearKey(InputAction action, int slot) {
    CheckSlot(slot);
    bindings_.at(Index(action)).keys[static_cast<std::size_t>(slot)].reset();
}

void ActionMap::ClearPad(InputAction action) {
    bindings_.at(Index(action)).pad.reset();
}

void ActionMap::ResetToDefaults() {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        bindings_[i].keys = {kDefaults[i].main, kDefaults[i].second};
        bindings_[i].pad = kDefaults[i].pad;
    }
}

}  // namespace furrow
