#pragma once

namespace furrow {

// The rating of a completed level in both modes, from the share of its time limit the player used:
// up to 30 percent earns three stars and 500 cash units on the panel, up to 50 percent two stars
// and 300, anything more (also a level without a time limit, whose share is infinite or not a
// number) one star and 100.
struct StarTier {
    int stars;
    int reward;

    static StarTier ForShareUsed(float percentUsed);
};

}  // namespace furrow
