/*
 * Keeps a slider's value inside its range. Reading through Value and writing through either setter
 * both pass Constrain, so a read fits the current range even when value_ was stored under an
 * earlier one. SetValue adds the notification on top of SetValueWithoutNotify.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace furrow {

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Field("minValue", &Slider::minValue);
    type.Field("maxValue", &Slider::maxValue);
    type.Field("wholeNumbers", &Slider::wholeNumbers);
    type.Field("value", &Slider::value_);
    type.Field("direction", &Slider::direction);
    type.Field("backgroundColor", &Slider::backgroundColor);
    type.Field("fillColor", &Slider::fillColor);
}

float Slider::Value() const {
    return Constrain(value_);
}

void Slider::SetValue(float value) {
    // The old value is taken constrained, so a call that lands on the same number, such as 1.2
    // after 1 with wholeNumbers, runs no listeners.
    const float before = Value();
    SetValueWithoutNotify(value);
    if (value_ != before) {
        onValueChanged.Invoke(value_);
    }
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrain(value);
}

float Slider::NormalizedValue() const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // Measured from the lower end, whichever field holds it: 15 in a range of 10 to 20 gives 0.5.
    return high > low ? (Value() - low) / (high - low) : 0.0f;
}

float Slider::Constrain(float value) const {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    // NaN lands on the low end rather than poisoning every later step.
    float constrained = value >= low ? std::min(value, high) : low;
    if (wholeNumbers) {
        constrained = std::round(constrained);
        // Stay inside the range when rounding left it (a range of 0.2 .. 5.6 holds 1 .. 5).
        if (std::ceil(low) <= std::floor(high)) {
            constrained = std::clamp(constrained, std::ceil(low), std::floor(high));
        }
    }
    return constrained;
}

}  // namespace furrow
