#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"
#include "platform/ui/ui_event.h"

namespace furrow {

struct SettingDefinition;

// The player's settings in this scene: every setting of SettingCatalog is read from the store
// once, when the scene starts, and put into effect; a stored value outside its range reads as the
// default, with a log line naming the key. Rows of the settings screen change values through
// Set, which stores the value and applies it at once. The key and controller bindings (texts, not
// numbers) are read and reset with the rest through StoredBindings. One per scene, first in the
// scene file so that everything created after it sees the settings in effect.
class GameSettings : public Component {
public:
    static inline Ref<GameSettings> instance;

    // Runs after a value changed, with its key ("" after a reset), for rows that show it.
    UiEvent<std::string_view> onChanged;

    static void Describe(TypeBuilder<GameSettings>& type);

protected:
    void OnCreate() override;

public:
    // The value in effect; 0 for a key that is not a setting.
    std::int32_t Value(std::string_view key) const;
    // Stores and applies `value`; a value the setting refuses is logged and changes nothing.
    void Set(std::string_view key, std::int32_t value);
    // Every setting but the privacy answers back to its default, stored and applied.
    void ResetToDefaults();

private:
    std::int32_t ReadStored(const SettingDefinition& definition) const;
    void Store(const SettingDefinition& definition, std::int32_t value);

    std::map<std::string, std::int32_t, std::less<>> values_;
};

}  // namespace furrow
