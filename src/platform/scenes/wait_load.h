#pragma once

#include "platform/routine.h"
#include "platform/scenes/scene_load_handle.h"

namespace furrow {

// A routine wait that resumes in the first frame after the load is done (the new scene live, or
// the load failed); a routine of the scene being replaced ends with its scene instead. Write
// `co_await WaitLoad{handle}` with a handle the routine keeps (a parameter or a local). The wait
// holds only a reference and is trivially destructible on purpose: g++ 12 destroys the operand of
// `co_await` twice, which must cost nothing.
struct WaitLoad {
    const SceneLoadHandle& handle;

    RoutineWait ToWait() const {
        return {RoutineWait::Kind::Condition, 0,
                [operation = handle.Operation()] { return !operation || operation->Done(); }};
    }
};

}  // namespace furrow
