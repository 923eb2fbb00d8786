#pragma once

#include <string>
#include <vector>

#include "scenario/script_step.h"

namespace furrow {

// A line that does not parse, with its 1-based line and column (0: the whole line).
struct ScriptProblem {
    int line = 0;
    int column = 0;
    std::string message;
};

// A script read in full: the steps to run, or the problems that keep it from running.
struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::vector<ScriptProblem> problems;

    bool Parsed() const { return problems.empty(); }
};

}  // namespace furrow
