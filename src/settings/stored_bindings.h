#pragma once

#include "platform/input/action_map.h"

namespace furrow {

class Log;
class PrefsStore;

// The player's key and controller bindings in the store: one text per key slot and per controller
// control of each action (PrefsKeys::KeyBinding, PadBinding), holding the name InputNames gives;
// an absent key is the default. Only what the player changed is written, so a default that a later
// version changes reaches every slot the player never touched.
class StoredBindings {
public:
    // Puts the stored bindings into `map`. A stored name that is no key or control, or one kept
    // for the menus, reads as the default; a binding that another slot has already taken (earlier
    // actions first) falls back to the default too, or stays empty when that is taken as well.
    // Each such fall-back is a warning naming the store key.
    static void Load(const PrefsStore& store, Log& log, ActionMap& map);
    // Binds in `map` and stores it; a refused binding changes and stores nothing.
    static ActionMap::BindResult BindKey(PrefsStore& store, ActionMap& map, InputAction action, int slot,
                                         Key key);
    static ActionMap::BindResult BindPad(PrefsStore& store, ActionMap& map, InputAction action,
                                         PadControl control);
    // Removes every stored binding and puts the defaults into `map`.
    static void ResetToDefaults(PrefsStore& store, ActionMap& map);
};

}  // namespace furrow
