#include "monetization/daily_reward_ui.h"

#include <string>

#include "game/game_texts.h"
#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"

namespace furrow {

void DailyRewardUI::Describe(TypeBuilder<DailyRewardUI>& type) {
    type.Field("showRewardName", &DailyRewardUI::showRewardName);
    type.Field("textDay", &DailyRewardUI::textDay).Required();
    type.Field("textReward", &DailyRewardUI::textReward).Required();
    type.Field("imageRewardBackground", &DailyRewardUI::imageRewardBackground).Required();
    type.Field("imageReward", &DailyRewardUI::imageReward).Required();
    type.Field("colorClaim", &DailyRewardUI::colorClaim);
    type.Field("colorUnclaimed", &DailyRewardUI::colorUnclaimed);
    type.Field("colorClaimed", &DailyRewardUI::colorClaimed);
    type.Field("day", &DailyRewardUI::day);
    type.Field("reward", &DailyRewardUI::reward);
    type.Field("state", &DailyRewardUI::state);
}

void DailyRewardUI::Initialize() {
    // The background's authored colour is the look of a day still to come. Taken here rather than
    // when the entry is created: entries made while the window is closed are created only when it
    // opens, after their first Refresh has coloured them.
    colorUnclaimed = imageRewardBackground->color;
    textDay->text = GetEngine().Strings().Format(GameTexts::dailyDay, {day});
    if (reward->reward >= 1) {
        textReward->text = std::to_string(reward->reward) + (showRewardName ? " " + reward->unit : "");
    } else {
        textReward->text = reward->unit;
    }
    imageReward->sprite = reward->sprite;
}

void DailyRewardUI::Refresh() {
    switch (state) {
        case DailyRewardState::UNCLAIMED_AVAILABLE:
            imageRewardBackground->color = colorClaim;
            break;
        case DailyRewardState::UNCLAIMED_UNAVAILABLE:
            imageRewardBackground->color = colorUnclaimed;
            break;
        case DailyRewardState::CLAIMED:
            imageRewardBackground->color = colorClaimed;
            break;
    }
}

}  // namespace furrow
