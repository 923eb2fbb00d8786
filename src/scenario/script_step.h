#pragma once

#include <functional>
#include <string>

#include "scenario/step_outcome.h"

namespace furrow {

struct ScenarioContext;

using StepAction = std::function<StepOutcome(ScenarioContext&)>;

// One parsed line of a script, ready to run.
struct ScriptStep {
    int line = 0;
    // The line as written, without comment and surrounding spaces.
    std::string source;
    StepAction run;
};

}  // namespace furrow
