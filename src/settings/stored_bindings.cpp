/*
 * Keeps the player's key and pad bindings in the prefs store and in the ActionMap in step. Load
 * rebuilds the whole map from the store, falling back on defaults for what is absent or unusable;
 * BindKey and BindPad change the map first and store the change if the map took it;
 * ResetToDefaults clears both. Bindings are stored as the names from InputNames, so renaming a key
 * or an action there makes stored entries unreadable or unfound.
 */
#include "settings/stored_bindings.h"

#include <optional>

#include "platform/input/input_names.h"
#include "platform/log.h"
#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"

namespace furrow {

namespace {

// The loops cast each number from 0 up to this one to an action, so Count has to stay last in the
// enum and the values before it must have no gaps.
constexpr int kActionCount = static_cast<int>(InputAction::Count);

InputAction ActionAt(int index) {
    return static_cast<InputAction>(index);
}

// The stored binding under `key`, found by name with `named`; `fallback` (the default) when absent,
// and, after a warning, when the stored text names nothing or something reserved.
template <class Bound, class Named, class Reserved>
std::optional<Bound> ReadStored(const PrefsStore& store, Log& log, const std::string& key,
                                std::optional<Bound> fallback, Named named, Reserved reserved) {
    // An absent key is the normal case of a binding never changed, so it takes the default without
    // a warning.
    if (!store.HasKey(key)) {
        return fallback;
    }
    const std::string text = store.GetString(key);
    const std::optional<Bound> found = named(text);
    // The reserved check also applies to stored text, since the store may hold a name that is
    // valid but may not be bound.
    if (found && !reserved(*found)) {
        return found;
    }
    log.Warning("[settings] stored " + key + " \"" + text + "\" " +
                (found ? "is kept for the menus" : "names nothing that can be bound") +
                "; using the default");
    return fallback;
}

// The map's slots may be empty, so both overloads give the log a word for a missing binding.
std::string Shown(std::optional<Key> key) {
    return key ? std::string(InputNames::Name(*key)) : std::string("nothing");
}

std::string Shown(std::optional<PadControl> control) {
    return control ? std::string(InputNames::Name(*control)) : std::string("nothing");
}

}  // namespace

void StoredBindings::Load(const PrefsStore& store, Log& log, ActionMap& map) {
    // Everything is cleared first, so that a stored binding may take a key that is another
    // action's default (the player moved that action elsewhere).
    for (int i = 0; i < kActionCount; ++i) {
        for (int slot = 0; slot < ActionMap::kKeySlots; ++slot) {
            map.ClearKey(ActionAt(i), slot);
        }
        map.ClearPad(ActionAt(i));
    }
    for (int i = 0; i < kActionCount; ++i) {
        const InputAction action = ActionAt(i);
        const std::string_view name = InputNames::Name(action);
        for (int slot = 0; slot < ActionMap::kKeySlots; ++slot) {
            const std::string key = PrefsKeys::KeyBinding(name, slot);
            const std::optional<Key> fallback = ActionMap::DefaultKey(action, slot);
            const std::optional<Key> wanted = ReadStored<Key>(store, log, key, fallback, InputNames::KeyNamed,
                                                              [](Key k) { return ActionMap::IsReserved(k); });
            // With nothing stored and no default, the slot stays cleared and that is no fault.
            // Otherwise BindKey decides, and the map filled so far counts: actions earlier in the
            // enum, and lower slots, get a contested key first.
            if (!wanted || map.BindKey(action, slot, *wanted)) {
                continue;
            }
            // The default is tried only if it differs from the key just refused. Say the first
            // action has J stored and a later one has J as its default with nothing stored: the
            // first takes J, the later one is refused, wanted equals fallback, and the slot ends
            // up empty.
            const bool fellBack = wanted != fallback && fallback && map.BindKey(action, slot, *fallback);
            log.Warning("[settings] stored " + key + " " + Shown(wanted) + " is taken by another binding; " +
                        std::string(name) + " " +
                        (fellBack ? "keeps its default " + Shown(fallback) : "has none"));
        }
        const std::string key = PrefsKeys::PadBinding(name);
        const std::optional<PadControl> fallback = ActionMap::DefaultPad(action);
        const std::optional<PadControl> wanted =
            ReadStored<PadControl>(store, log, key, fallback, InputNames::PadControlNamed,
                                   [](PadControl c) { return ActionMap::IsReserved(c); });
        // An action has one pad control and so no slots; refusal and fallback work as for keys.
        if (!wanted || map.BindPad(action, *wanted)) {
            continue;
        }
        const bool fellBack = wanted != fallback && fallback && map.BindPad(action, *fallback);
        log.Warning("[settings] stored " + key + " " + Shown(wanted) + " is taken by another binding; " +
                    std::string(name) + " " +
                    (fellBack ? "keeps its default " + Shown(fallback) : "has none"));
    }
}

ActionMap::BindResult StoredBindings::BindKey(PrefsStore& store, ActionMap& map, InputAction action, int slot,
                                              Key key) {
    // The map is asked first so that a refused binding never reaches the store, where the next
    // Load would meet it again. The result goes back to the caller, who can tell from it whether
    // the key was taken.
    const ActionMap::BindResult result = map.BindKey(action, slot, key);
    if (result) {
        store.SetString(PrefsKeys::KeyBinding(InputNames::Name(action), slot), InputNames::Name(key));
    }
    return result;
}

ActionMap::BindResult StoredBindings::BindPad(PrefsStore& store, ActionMap& map, InputAction action,
                                              PadControl control) {
    const ActionMap::BindResult result = map.BindPad(action, control);
    if (result) {
        store.SetString(PrefsKeys::PadBinding(InputNames::Name(action)), InputNames::Name(control));
    }
    return result;
}

void StoredBindings::ResetToDefaults(PrefsStore& store, ActionMap& map) {
    for (int i = 0; i < kActionCount; ++i) {
        const std::string_view name = InputNames::Name(ActionAt(i));
        for (int slot = 0; slot < ActionMap::kKeySlots; ++slot) {
            // Deleting the entries, rather than storing the defaults, lets the next Load take
            // whatever DefaultKey and DefaultPad give at that time.
            store.DeleteKey(PrefsKeys::KeyBinding(name, slot));
        }
        store.DeleteKey(PrefsKeys::PadBinding(name));
    }
    // The map is reset as well, so the defaults hold at once and not just after the next Load.
    map.ResetToDefaults();
}

}  // namespace furrow
