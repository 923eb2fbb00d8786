#pragma once

#include <string>

#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// One day of the daily-reward streak (the streak's `Reward` record) as the scene sets it: a record
// with no behaviour, kept on an object of its own so that the days are scene data like any other;
// the streak lists them in order. Named apart from the ads service's Reward, what an ad earns.
class DailyReward : public Component {
public:
    // The reward's name shown with the amount ("Cash").
    std::string unit;
    // The amount shown. The cash paid for a day does not follow it.
    int reward = 0;
    // The image shown for it.
    std::string sprite;

    static void Describe(TypeBuilder<DailyReward>& type) {
        type.Field("unit", &DailyReward::unit);
        type.Field("reward", &DailyReward::reward);
        type.Field("sprite", &DailyReward::sprite);
    }
};

}  // namespace furrow
