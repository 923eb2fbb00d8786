/*
 * Ties a draggable bar and two step buttons to one integer setting. StepBy and TakeFromBar turn
 * input into a value within the setting's range and hand it to GameSettings; Show carries the
 * value back to the bar and the label, on enable and whenever onChanged reports a change. The
 * setting in GameSettings is the one that counts, and the bar is only moved to match it.
 */
#include "settings/setting_slider.h"

#include <algorithm>
#include <cmath>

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
    bar->onValueChanged.AddListener(*this, [this](float value) { TakeFromBar(value); });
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
    // The step starts from the present value and is not aligned to a grid: with step 5, 52 becomes
    // 57. Clamping lets the last step fall short, so 98 goes to 100 when that is the greatest
    // value.
    GameSettings::instance->Set(key, std::clamp(value, definition->minValue, definition->maxValue));
}

void SettingSlider::TakeFromBar(float value) {
    const SettingDefinition* definition = SettingCatalog::Find(key);
    if (definition == nullptr || !GameSettings::instance) {
        return;
    }
    // This is the divisor below, so a step of 0 or less is raised to 1.
    const std::int32_t step = std::max(definition->step, 1);
    // Steps are counted from the least value, not from zero: with least value 10 and step 5, a bar
    // at 23 gives 13 / 5 = 2.6, rounded to 3, and so 25. The clamp matters when the range is no
    // multiple of the step: from 0 to 80 by 30, a bar at 80 rounds to 90 and is brought back to
    // 80.
    const auto steps = static_cast<std::int32_t>(
        std::round((value - static_cast<float>(definition->minValue)) / static_cast<float>(step)));
    const std::int32_t chosen = std::clamp(definition->minValue + steps * step, definition->minValue,
                                           definition->maxValue);
    if (chosen != GameSettings::instance->Value(key)) {
        GameSettings::instance->Set(key, chosen);
    } else {
        // Nothing is written when the drag rounds to the value already set, but the bar still
        // stands where it was dragged; Show moves it back, for example from 51 to 50.
        Show();
    }
}

void SettingSlider::Show() {
    const SettingDefinition* definition = SettingCatalog::Find(key);
    if (definition == nullptr || !GameSettings::instance) {
        return;
    }
    const std::int32_t value = GameSettings::instance->Value(key);
    bar->minValue = static_cast<float>(definition->minValue);
    bar->maxValue = static_cast<float>(definition->maxValue);
    // Setting the bar without notifying keeps Show from running TakeFromBar, which itself calls
    // Show when the value is unchanged.
    bar->SetValueWithoutNotify(static_cast<float>(value));
    valueText->text = GetEngine().Strings().Format(SettingsTexts::percent, {value});
}

}  // namespace furrow
