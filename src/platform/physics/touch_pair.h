#pragma once

#include <compare>
#include <cstdint>

namespace furrow {

// Two colliders that touch in a step, by physics id (`first` < `second`). A pair with a trigger in
// it overlaps; a pair of two solids is in contact.
struct TouchPair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    bool trigger = false;

    friend auto operator<=>(const TouchPair&, const TouchPair&) = default;
};

}  // namespace furrow
