#pragma once

#include <span>
#include <string_view>

#include "settings/setting_definition.h"

namespace furrow {

// Every setting of the settings screen, each once: its key, range, default and how it applies.
// A page row names its setting by key; a key missing here is a fault of the scene.
class SettingCatalog {
public:
    static std::span<const SettingDefinition> All();
    // nullptr for a key that is not a setting.
    static const SettingDefinition* Find(std::string_view key);
};

}  // namespace furrow
