#pragma once

namespace furrow {

// Carries the chosen tractor from the garage into both play modes. Lives as long as the
// application and starts at 0 at every launch; never stored.
class TractorSelection {
public:
    // 0-based index of the tractor shown in the garage and driven, 0 to 5; set by the garage
    // arrows and the career milestones.
    static inline int tractorIndex = 0;
};

}  // namespace furrow
