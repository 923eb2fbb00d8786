/*
 * Keeps the numeric settings in three places at once: the prefs store, the values_ map and the
 * engine systems they control. At creation each catalog entry is read, remembered and applied,
 * then the bindings are loaded. Later changes go through Store, which updates all three, and the
 * caller then raises onChanged. Value answers from the map and never touches the store.
 */
#include "settings/game_settings.h"

#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/log.h"
#include "platform/prefs/prefs_batch.h"
#include "platform/prefs/prefs_store.h"
#include "settings/setting_catalog.h"
#include "settings/stored_bindings.h"

namespace furrow {

namespace {

// Fallback passed to GetInt so that an unreadable entry can be told from a number. A stored
// INT32_MIN would take the same path and also end as the default.
constexpr std::int32_t kUnreadable = INT32_MIN;

}  // namespace

void GameSettings::Describe(TypeBuilder<GameSettings>& type) {
    type.Operation("ResetToDefaults", &GameSettings::ResetToDefaults);
}

void GameSettings::OnCreate() {
    instance = *this;
    for (const SettingDefinition& definition : SettingCatalog::All()) {
        const std::int32_t value = ReadStored(definition);
        values_[std::string(definition.key)] = value;
        if (definition.apply != nullptr) {
            definition.apply(GetEngine(), value);
        }
    }
    if (auto* input = GetEngine().FindSystem<InputState>()) {
        StoredBindings::Load(GetEngine().System<PrefsStore>(), GetLog(), input->Actions());
    }
}

std::int32_t GameSettings::Value(std::string_view key) const {
    // The map's std::less<> lets a string_view be looked up without building a std::string.
    const auto found = values_.find(key);
    return found != values_.end() ? found->second : 0;
}

void GameSettings::Set(std::string_view key, std::int32_t value) {
    const SettingDefinition* definition = SettingCatalog::Find(key);
    if (definition == nullptr || !definition->Accepts(value)) {
        GetLog().Warning("[settings] " + std::string(key) + " cannot be " + std::to_string(value) + "; unchanged");
        return;
    }
    Store(*definition, value);
    // Raised after Store, so a listener that calls Value already gets the new number.
    onChanged.Invoke(key);
}

void GameSettings::ResetToDefaults() {
    {
        // The inner block ends the batch before the log line and the listeners run, so both come
        // after the whole reset.
        const PrefsBatch batch(GetEngine().System<PrefsStore>());
        for (const SettingDefinition& definition : SettingCatalog::All()) {
            if (definition.resettable) {
                Store(definition, definition.defaultValue);
            }
        }
        if (auto* input = GetEngine().FindSystem<InputState>()) {
            StoredBindings::ResetToDefaults(GetEngine().System<PrefsStore>(), input->Actions());
        }
    }
    GetLog().Info("[settings] reset to defaults");
    // Store raises no event itself, so a reset notifies once with an empty key instead of once per
    // setting.
    onChanged.Invoke("");
}

std::int32_t GameSettings::ReadStored(const SettingDefinition& definition) const {
    const PrefsStore& prefs = GetEngine().System<PrefsStore>();
    // A missing key is normal and is not logged. The frame cap, for example, reads as its absent
    // value, -1.
    if (!prefs.HasKey(definition.key)) {
        return definition.absentValue != SettingDefinition::kNoAbsentValue ? definition.absentValue
                                                                             : definition.defaultValue;
    }
    const std::int32_t stored = prefs.GetInt(definition.key, kUnreadable);
    // The absent value stands for no key, so a stored copy of it is as wrong as any other.
    if (stored == kUnreadable || stored == definition.absentValue || !definition.Accepts(stored)) {
        // Only the value in use falls back; the bad entry stays in the store until Store next
        // writes or deletes that key. A stored frame cap of 5 is logged here and -1 is used.
        GetLog().Warning("[settings] stored " + std::string(definition.key) + " " +
                         (stored == kUnreadable ? std::string("is not a whole number") : std::to_string(stored) +
                                                                                                 " is out of range") +
                         "; using the default " + std::to_string(definition.defaultValue));
        return definition.defaultValue;
    }
    return stored;
}

void GameSettings::Store(const SettingDefinition& definition, std::int32_t value) {
    PrefsStore& prefs = GetEngine().System<PrefsStore>();
    // The absent value is expressed by having no key. Writing it as a number would make ReadStored
    // refuse it at the next start.
    if (value == definition.absentValue) {
        prefs.DeleteKey(definition.key);
    } else {
        prefs.SetInt(definition.key, value);
    }
    values_[std::string(definition.key)] = value;
    if (definition.apply != nullptr) {
        definition.apply(GetEngine(), value);
    }
}

}  // namespace furrow
