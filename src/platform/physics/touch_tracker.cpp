/*
 * Sorts the pairs of two successive steps into exits, enters and stays by comparing sorted lists.
 * With triggers (1,2) and (1,5) before and (1,5) and (3,4) now, (1,2) exits, (3,4) enters and
 * (1,5) stays.
 */
#include "platform/physics/touch_tracker.h"

#include <algorithm>
#include <iterator>

namespace furrow {

TouchChanges TouchTracker::Update(std::vector<TouchPair> current) {
    TouchChanges changes;
    std::vector<TouchPair> gone;
    std::vector<TouchPair> fresh;
    std::vector<TouchPair> kept;
    // Both lists must be sorted. The trigger flag is part of the comparison, so a pair that turns
    // from solid to trigger gives a contact exit and a trigger enter.
    std::set_difference(previous_.begin(), previous_.end(), current.begin(), current.end(),
                        std::back_inserter(gone));
    std::set_difference(current.begin(), current.end(), previous_.begin(), previous_.end(),
                        std::back_inserter(fresh));
    std::set_intersection(current.begin(), current.end(), previous_.begin(), previous_.end(),
                          std::back_inserter(kept));
    for (const TouchPair& pair : gone) {
        (pair.trigger ? changes.triggerExits : changes.contactExits).push_back(pair);
    }
    for (const TouchPair& pair : fresh) {
        (pair.trigger ? changes.triggerEnters : changes.contactEnters).push_back(pair);
    }
    for (const TouchPair& pair : kept) {
        if (pair.trigger) {
            changes.triggerStays.push_back(pair);
        }
    }
    previous_ = std::move(current);
    return changes;
}

void TouchTracker::Forget(std::uint64_t colliderId) {
    // Erasing keeps the order of the rest, which the next Update needs.
    std::erase_if(previous_, [&](const TouchPair& pair) {
        return pair.first == colliderId || pair.second == colliderId;
    });
}

}  // namespace furrow
