/*
 * Ties an on/off control to one integer setting. A change by the player is written to
 * GameSettings, while Show goes the other way and sets the control and its text from the stored
 * value, on enable and on each onChanged.
 */
#include "settings/setting_toggle.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/text/string_table.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "settings/game_settings.h"
#include "settings/setting_catalog.h"
#include "settings/settings_texts.h"

namespace furrow {

void SettingToggle::Describe(TypeBuilder<SettingToggle>& type) {
    type.Field("key", &SettingToggle::key);
    type.Field("toggle", &SettingToggle::toggle).Required();
    type.Field("stateText", &SettingToggle::stateText).Required();
    type.Operation("Show", &SettingToggle::Show);
}

void SettingToggle::OnCreate() {
    if (SettingCatalog::Find(key) == nullptr) {
        GetLog().Error("[settings] " + Path() + ": no setting \"" + key + "\"");
    }
    toggle->onValueChanged.AddListener(*this, [this](bool on) {
        // The instance is looked up at the time of the change, not when the listener is added;
        // without one the change is dropped.
        if (GameSettings::instance) {
            GameSettings::instance->Set(key, on ? 1 : 0);
        }
    });
    if (GameSettings::instance) {
        GameSettings::instance->onChanged.AddListener(*this, [this](std::string_view) { Show(); });
    }
}

void SettingToggle::OnEnable() {
    Show();
}

void SettingToggle::Show() {
    if (!GameSettings::instance) {
        return;
    }
    // Any value other than 0 shows as on, not just 1.
    const bool on = GameSettings::instance->Value(key) != 0;
    // Notifying here would run the listener from OnCreate and write the setting again merely for
    // showing it.
    toggle->SetIsOnWithoutNotify(on);
    stateText->text = GetEngine().Strings().Text(on ? SettingsTexts::on : SettingsTexts::off);
}

}  // namespace furrow
