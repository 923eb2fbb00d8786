#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class Button;
class Slider;
class TextLabel;

// A settings row with a bar from the setting's least to its greatest value and a minus and a plus
// button that move it by the setting's step; the value shows as a percentage. The bar can be
// dragged as well (SliderDrag): the setting takes the step nearest to where it was let go.
class SettingSlider : public Component {
public:
    // A key of SettingCatalog.
    std::string key;
    Ref<Slider> bar;
    Ref<TextLabel> valueText;
    Ref<Button> minusButton;
    Ref<Button> plusButton;

    static void Describe(TypeBuilder<SettingSlider>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;

public:
    void StepBy(int steps);
    void Show();

private:
    // The bar was dragged to `value`.
    void TakeFromBar(float value);
};

}  // namespace furrow
