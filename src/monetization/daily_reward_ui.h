#pragma once

#include "monetization/daily_reward.h"
#include "monetization/daily_reward_state.h"
#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class Image;
class TextLabel;

// One day of the daily-rewards window, made from the window's entry template: "Day N", the amount
// and the reward's image, on a background coloured by the day's state.
class DailyRewardUI : public Component {
public:
    // Writes the unit after the amount ("300 Cash" rather than "300").
    bool showRewardName = false;
    Ref<TextLabel> textDay;
    Ref<TextLabel> textReward;
    Ref<Image> imageRewardBackground;
    Ref<Image> imageReward;
    Color colorClaim{1, 1, 1, 1};
    // Taken from the background's own colour by Initialize.
    Color colorUnclaimed{1, 1, 1, 1};
    Color colorClaimed{1, 1, 1, 1};
    // 1-based.
    int day = 0;
    Ref<DailyReward> reward;
    DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

    static void Describe(TypeBuilder<DailyRewardUI>& type);

    // Shows `day` and `reward`; once, before the first Refresh.
    void Initialize();
    // Shows `state`.
    void Refresh();
};

}  // namespace furrow
