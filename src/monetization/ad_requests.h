#pragma once

#include <string>

namespace furrow {

// The ads manager's requests for game code that may run without one (tests, tools, a scene
// loaded on its own): without an ads manager nothing happens.
void ShowInterstitial(std::string placement);
void ShowLargeBanner();
void HideLargeBanner();

}  // namespace furrow
