#pragma once

#include <string>

#include "monetization/reward_callback.h"

namespace furrow {

// The ads manager's requests for game code that may run without one (tests, tools, a scene
// loaded on its own): without an ads manager nothing happens.
void ShowInterstitial(std::string placement);
void ShowLargeBanner();
void HideLargeBanner();
// Shows a rewarded ad when one is ready; false (nothing shown) without an ads manager or an ad,
// which the player is told as "no ad ready".
bool ShowRewarded(RewardCallback callback);

}  // namespace furrow
