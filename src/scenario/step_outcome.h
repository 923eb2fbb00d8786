#pragma once

#include <string>

namespace furrow {

// What running one line of a script came to: it held, a check found another value than expected,
// or an action could not be done.
struct StepOutcome {
    bool held = true;
    // For checks that failed.
    std::string expected;
    std::string actual;
    // For actions that failed, and checks that could not read their value.
    std::string message;

    static StepOutcome Held() { return {}; }
    static StepOutcome Mismatch(std::string expected, std::string actual) {
        return {false, std::move(expected), std::move(actual), {}};
    }
    static StepOutcome Failed(std::string message) { return {false, {}, {}, std::move(message)}; }
};

}  // namespace furrow
