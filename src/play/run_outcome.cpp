/*
 * Turns a run's outcome into text for people, lists field by field how two outcomes differ, and
 * ranks one against another.
 */
#include "play/run_outcome.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <tuple>

namespace furrow {

namespace {

std::string Seconds(float seconds) {
    char text[32];
    // Enough digits to tell apart two floats that differ in their last bit.
    std::snprintf(text, sizeof text, "%.6f s", static_cast<double>(seconds));
    return text;
}

// completed is asked first, so it wins should both flags be set.
const char* Ending(const RunOutcome& outcome) {
    return outcome.completed ? "completed" : outcome.failed ? "failed" : "not ended";
}

}  // namespace

std::string RunOutcome::Describe() const {
    char text[160];
    std::snprintf(text, sizeof text, "%s in %.2f s, %d stars, cash %+d, %d hits", Ending(*this),
                  static_cast<double>(seconds), stars, cash, hits);
    return text;
}

std::string RunOutcome::DifferencesFrom(const RunOutcome& recorded) const {
    std::string differences;
    const auto add = [&differences](const std::string& part) {
        differences += (differences.empty() ? "" : "; ") + part;
    };
    if (completed != recorded.completed || failed != recorded.failed) {
        add(std::string(Ending(*this)) + " (recorded " + Ending(recorded) + ")");
    }
    // Compared as bits: 0 and -0 count as different, and a NaN equals itself, unlike with ==.
    if (std::bit_cast<std::uint32_t>(seconds) != std::bit_cast<std::uint32_t>(recorded.seconds)) {
        add("time " + Seconds(seconds) + " (recorded " + Seconds(recorded.seconds) + ")");
    }
    if (stars != recorded.stars) {
        add("stars " + std::to_string(stars) + " (recorded " + std::to_string(recorded.stars) + ")");
    }
    if (cash != recorded.cash) {
        add("cash " + std::to_string(cash) + " (recorded " + std::to_string(recorded.cash) + ")");
    }
    if (hits != recorded.hits) {
        add("hits " + std::to_string(hits) + " (recorded " + std::to_string(recorded.hits) + ")");
    }
    return differences;
}

bool RunOutcome::BetterThan(const RunOutcome& other) const {
    // Compared in order, the first difference deciding; time and hits are negated so that less
    // ranks higher. With equal stars 44 s beats 50 s, as -44 > -50. Equal runs give false, so a
    // tie leaves the kept best run in place. Cash has no say.
    return std::make_tuple(completed, stars, -seconds, -hits) >
           std::make_tuple(other.completed, other.stars, -other.seconds, -other.hits);
}

}  // namespace furrow
