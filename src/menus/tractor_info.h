#pragma once

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// The garage's numbers for one tractor model. The three specs are the end values of the garage's
// bars, taken as they are (each bar's range is set on the bar), so a scene keeps the specs and
// the bars' ranges on one scale.
class TractorInfo : public Component {
public:
    int speed = 0;
    int power = 0;
    int brakes = 0;
    // Cash units needed to buy the tractor.
    int price = 0;

    static void Describe(TypeBuilder<TractorInfo>& type);
};

}  // namespace furrow
