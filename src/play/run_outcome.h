#pragma once

#include <string>

namespace furrow {

// How one run of a level ended, as its replay must end again: the seconds on the level's own
// clock, the stars, the cash it changed (completion pay, or a house bought) and, in parking, the
// lives lost to hits and time-outs.
struct RunOutcome {
    bool completed = false;
    bool failed = false;
    float seconds = 0;
    int stars = 0;
    int cash = 0;
    int hits = 0;

    // "completed in 44.0 s, 3 stars, cash +1000, 0 hits".
    std::string Describe() const;
    // What differs from `recorded`, one "time 44.02 s (recorded 44.00 s)" part per field; empty
    // when the two are the same to the bit.
    std::string DifferencesFrom(const RunOutcome& recorded) const;
    // A completed run beats one that was not; then more stars, less time, fewer hits.
    bool BetterThan(const RunOutcome& other) const;
};

}  // namespace furrow
