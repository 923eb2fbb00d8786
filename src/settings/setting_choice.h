#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class Button;
class TextLabel;

// A settings row that steps through the setting's choices with a previous and a next button,
// wrapping round at either end. `choiceTexts` names each choice, in the setting's order; a stored
// value that is none of them shows as its number, and the next press moves to the first choice.
class SettingChoice : public Component {
public:
    // A key of SettingCatalog with choices.
    std::string key;
    std::vector<std::string> choiceTexts;
    Ref<TextLabel> valueText;
    Ref<Button> previousButton;
    Ref<Button> nextButton;

    static void Describe(TypeBuilder<SettingChoice>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;

public:
    void StepBy(int steps);
    void Show();
};

}  // namespace furrow
