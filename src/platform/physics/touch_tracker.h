#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/touch_pair.h"

namespace furrow {

// What changed between two steps' touching pairs.
struct TouchChanges {
    std::vector<TouchPair> triggerExits;
    std::vector<TouchPair> triggerEnters;
    // Overlaps that began in an earlier step and go on.
    std::vector<TouchPair> triggerStays;
    // Solid pairs that touch now and did not in the previous step.
    std::vector<TouchPair> contactEnters;
    // Solid pairs that touched in the previous step and no longer do.
    std::vector<TouchPair> contactExits;
};

// Remembers the touching pairs of the previous step. Each list of changes comes out in pair order
// (physics ids, so joining order), which keeps the callbacks of a run reproducible.
class TouchTracker {
public:
    // `current` must be sorted and free of duplicates.
    TouchChanges Update(std::vector<TouchPair> current);
    // Drops every pair of a collider that left the world, so that it gets no exit.
    void Forget(std::uint64_t colliderId);
    std::size_t Count() const { return previous_.size(); }

private:
    std::vector<TouchPair> previous_;
};

}  // namespace furrow
