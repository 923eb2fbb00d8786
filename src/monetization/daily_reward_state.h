#pragma once

namespace furrow {

// How one day of the streak shows in the daily-rewards window. Stored as int in scene files.
enum class DailyRewardState {
    UNCLAIMED_AVAILABLE = 0,
    UNCLAIMED_UNAVAILABLE = 1,
    CLAIMED = 2,
};

}  // namespace furrow
