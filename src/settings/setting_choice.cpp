/*
 * Steps a stored integer through its setting's list of choices and shows the text that goes with
 * it. A button press reaches StepBy, which writes the new choice to GameSettings and leaves the
 * label alone; Show redraws it as a listener of onChanged, and also runs on enable. The row keeps
 * no copy of the value: both methods read it again from GameSettings and look up the choices by
 * key.
 */
#include "settings/setting_choice.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "settings/game_settings.h"
#include "settings/setting_catalog.h"

namespace furrow {

void SettingChoice::Describe(TypeBuilder<SettingChoice>& type) {
    type.Field("key", &SettingChoice::key);
    type.Field("choiceTexts", &SettingChoice::choiceTexts);
    type.Field("valueText", &SettingChoice::valueText).Required();
    type.Field("previousButton", &SettingChoice::previousButton).Required();
    type.Field("nextButton", &SettingChoice::nextButton).Required();
    type.Operation("StepBy", &SettingChoice::StepBy);
    type.Operation("Show", &SettingChoice::Show);
}

void SettingChoice::OnCreate() {
    const SettingDefinition* definition = SettingCatalog::Find(key);
    // Either fault is only logged and the listeners below are still added, because StepBy and Show
    // check the definition again on their own.
    if (definition == nullptr || definition->choices.empty()) {
        GetLog().Error("[settings] " + Path() + ": no setting with choices \"" + key + "\"");
    } else if (definition->choices.size() != choiceTexts.size()) {
        GetLog().Error("[settings] " + Path() + ": " + std::to_string(choiceTexts.size()) +
                       " texts for the " + std::to_string(definition->choices.size()) + " choices of " + key);
    }
    previousButton->onClick.AddListener(*this, [this] { StepBy(-1); });
    nextButton->onClick.AddListener(*this, [this] { StepBy(1); });
    if (GameSettings::instance) {
        // The changed key is ignored, so a change of another setting redraws this row too.
        GameSettings::instance->onChanged.AddListener(*this, [this](std::string_view) { Show(); });
    }
}

void SettingChoice::OnEnable() {
    Show();
}

void SettingChoice::StepBy(int steps) {
    const SettingDefinition* definition = SettingCatalog::Find(key);
    // An empty list has to stop here, since its size is the divisor of the remainder below.
    if (definition == nullptr || definition->choices.empty() || !GameSettings::instance) {
        return;
    }
    const auto& choices = definition->choices;
    const auto count = static_cast<int>(choices.size());
    const auto found = std::find(choices.begin(), choices.end(), GameSettings::instance->Value(key));
    // In C++ the remainder takes the sign of the dividend, so count is added before the second
    // one. With 3 choices, index 0 and steps -1, -1 % 3 is -1 and (-1 + 3) % 3 is 2, the last
    // choice; from index 2 a step of 1 gives 3 % 3 = 0.
    const int next = found == choices.end() ? 0 : ((static_cast<int>(found - choices.begin()) + steps) % count + count) % count;
    GameSettings::instance->Set(key, choices[static_cast<std::size_t>(next)]);
}

void SettingChoice::Show() {
    const SettingDefinition* definition = SettingCatalog::Find(key);
    if (definition == nullptr || !GameSettings::instance) {
        return;
    }
    const std::int32_t value = GameSettings::instance->Value(key);
    const auto found = std::find(definition->choices.begin(), definition->choices.end(), value);
    const auto index = static_cast<std::size_t>(found - definition->choices.begin());
    // The index check covers a row with too few texts: with 4 choices and 3 texts, the last choice
    // shows as its number.
    valueText->text = found != definition->choices.end() && index < choiceTexts.size() ? choiceTexts[index]
                                                                                        : std::to_string(value);
}

}  // namespace furrow
