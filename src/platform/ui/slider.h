#pragma once

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/type_builder.h"
#include "platform/ui/ui_event.h"

namespace furrow {

// Which way a slider's fill grows. Stored as int in scene files.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A bar showing a value between `minValue` and `maxValue` (loading bars, fuel, work progress, the
// garage's speed, power and brakes bars). The value is always inside the range: setting a value outside it
// stores the nearest end, and with `wholeNumbers` it is rounded to the nearest whole number. The range may be
// changed at any time; the value is read back clamped to the current range.
class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Color backgroundColor{0.2f, 0.2f, 0.2f, 1};
    Color fillColor{0.3f, 0.8f, 0.3f, 1};
    // Runs with the new value whenever SetValue changes it.
    UiEvent<float> onValueChanged;

    static void Describe(TypeBuilder<Slider>& type);

    float Value() const;
    void SetValue(float value);
    // Sets the value without running onValueChanged.
    void SetValueWithoutNotify(float value);
    // The value as a fraction 0..1 of the range (0 for an empty range).
    float NormalizedValue() const;

private:
    float Constrain(float value) const;

    float value_ = 0;
};

}  // namespace furrow
