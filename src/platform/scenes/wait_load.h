#pragma once

#include "platform/routine.h"
#include "platform/scenes/scene_load_handle.h"

namespace furrow {

// A routine wait that resumes in the first frame after the load is done (the new scene live, or
// the load failed). Note that a routine of the scene being replaced ends with its scene instead.
struct WaitLoad {
    SceneLoadHandle handle;

    RoutineWait ToWait() const {
        return {RoutineWait::Kind::Condition, 0,
                [operation = handle.Operation()] { return !operation || operation->Done(); }};
    }
};

}  // namespace furrow
