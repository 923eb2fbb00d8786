/*
 * Tests inclusive limits from the lowest up; NaN fails both comparisons and falls through.
 */
#include "game/star_tier.h"

namespace furrow {

StarTier StarTier::ForShareUsed(float percentUsed) {
    if (percentUsed <= 30) {
        return {3, 500};
    }
    if (percentUsed <= 50) {
        return {2, 300};
    }
    return {1, 100};
}

}  // namespace furrow
