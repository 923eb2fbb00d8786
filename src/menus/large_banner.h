#pragma once

namespace furrow {

// The ads manager's large banner, shown and hidden by the loading transitions and the mode
// selection. Without an ads manager (tests, tools) nothing happens.
void ShowLargeBanner();
void HideLargeBanner();

}  // namespace furrow
