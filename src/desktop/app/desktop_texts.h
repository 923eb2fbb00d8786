#pragma once

#include "platform/text/text_key.h"

namespace furrow {

// The texts of the window's own screens: the start-up card, the start failure screen and the
// renderer's demo farm.
struct DesktopTexts {
    static constexpr TextKey startupTitle{"common.gameTitle"};
    static constexpr TextKey startupLoading{"common.loading"};

    // {0}: the scene's name.
    static constexpr TextKey startFailureCannotLoad{"startFailure.cannotLoad", 1};
    // {0}: how many errors the screen leaves out.
    static constexpr TextKey startFailureMoreInLog{"startFailure.moreInLog", 1};
    static constexpr TextKey startFailureHomeMenu{"startFailure.homeMenu"};

    // {0}: the cash.
    static constexpr TextKey demoCash{"demo.cash", 1};
    // {0}: crops cut, {1}: crops in the row.
    static constexpr TextKey demoProgress{"demo.progress", 2};
    static constexpr TextKey demoPause{"demo.pause"};
    static constexpr TextKey demoFuel{"demo.fuel"};
    static constexpr TextKey demoHorn{"demo.horn"};
    static constexpr TextKey demoMusic{"demo.music"};
    static constexpr TextKey demoPaused{"demo.paused"};
    static constexpr TextKey demoResume{"demo.resume"};

    static constexpr TextKey all[] = {startupTitle,
                                      startupLoading,
                                      startFailureCannotLoad,
                                      startFailureMoreInLog,
                                      startFailureHomeMenu,
                                      demoCash,
                                      demoProgress,
                                      demoPause,
                                      demoFuel,
                                      demoHorn,
                                      demoMusic,
                                      demoPaused,
                                      demoResume};
};

}  // namespace furrow
