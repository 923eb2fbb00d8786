#pragma once

#include "platform/text/text_key.h"

namespace furrow {

// The texts that the engine layer itself shows: the stand-in ad network's ads.
struct EngineTexts {
    static constexpr TextKey adBadge{"ads.badge"};
    static constexpr TextKey adHeadline{"ads.headline"};
    static constexpr TextKey adWelcomeBack{"ads.welcomeBack"};
    static constexpr TextKey adTestMode{"ads.testMode"};
    static constexpr TextKey adRewardEarned{"ads.rewardEarned"};
    // {0}: whole seconds left.
    static constexpr TextKey adRewardIn{"ads.rewardIn", 1};

    static constexpr TextKey all[] = {adBadge,    adHeadline,     adWelcomeBack,
                                      adTestMode, adRewardEarned, adRewardIn};
};

}  // namespace furrow
