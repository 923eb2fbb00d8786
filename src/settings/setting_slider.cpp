#include "settings/setting_slider.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/text/string_table.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "settings/game_settings.h"
#include "settings/setting_catalog.h"
#include "settings/settings_texts.h"

namespace furrow {

void SettingSlider::Describe(TypeBuilder<SettingSlider>& type) {
    type.Field("key", &SettingSlider::key);
    type.Field("bar", &SettingSlider::bar).Required();
    type.Field("valueText", &SettingSlider::valueText).Required();
    type.Field("minusButton", &SettingSlider::minusButton).Required();
    type.Field("plusButton", &SettingSlider::plusButton).Required();
    type.Operation("StepBy", &SettingSlider::StepBy);
    type.Operation("Show", &SettingSlider::Show);
}

void SettingSlider::OnCreate() {
    if (SettingCatalog::Find(key) == nullptr) {
        GetLog().Error("[settings] " + Path() + ": no setting \"" + key + "\"");
    }
    minusButton->onClick.AddListener(*this, [this] { StepBy(-1); });
    plusButton->onClick.AddListener(*this, [this] { StepBy(1); });
    if (GameSettings::instance) {
        GameSettings::instance->onChanged.AddListener(*this, [this](std::string_view) { Show(); });
    }
}

void SettingSlider::OnEnable() {
    Show();
}

void SettingSlider::StepBy(int steps) {
    const SettingDefinition* definition = SettingCatalog::Find(key);
    if (definition == nullptr || !GameSettings::instance) {
        return;
    }
    const std::int32_t value = GameSettings::instance->Value(key) + steps * definition->step;
    GameSettings::instance->Set(key, std::clamp(value, definition->minValue, definition->maxValue));
}

void SettingSlider::Show() {
    const SettingDefinition* definition = SettingCatalog::Find(key);
    if (definition == nullptr || !GameSettings::instance) {
        return;
    }
    const std::int32_t value = GameSettings::instance->Value(key);
    bar->minValue = static_cast<float>(definition->minValue);
    bar->maxValue = static_cast<float>(definition->maxValue);
    bar->SetValueWithoutNotify(static_cast<float>(value));
    valueText->text = GetEngine().Strings().Format(SettingsTexts::percent, {value});
}

}  // namespace furrow
