#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ref.h"

namespace furrow {

class Component;
struct OperationInfo;
class Log;

// Operations of components called by name after a number of seconds of scaled time (the
// "DelayedCall" of the game code). Calls fire in the delayed-call phase of the first frame whose
// scaled time reaches them, earliest first and in scheduling order for equal times; a call
// scheduled during the phase waits for the next frame. A call whose owner has been destroyed is
// dropped; an owner that is only inactive still receives it.
class DelayedCallQueue {
public:
    explicit DelayedCallQueue(Log& log) : log_(log) {}

    void Schedule(Component& owner, const OperationInfo& operation, double dueTime);
    void CancelAll(const Component& owner);
    void RunDue(double scaledTime);

    std::size_t Count() const { return calls_.size(); }

private:
    struct Call {
        Ref<Component> owner;
        const OperationInfo* operation = nullptr;
        double dueTime = 0;
        std::uint64_t sequence = 0;
    };

    Log& log_;
    std::vector<Call> calls_;  // sorted by (dueTime, sequence)
    std::uint64_t nextSequence_ = 0;
};

}  // namespace furrow
