/*
 * Keeps pending calls sorted by due time and then by sequence number, so RunDue can work from the
 * front and stop at the first call that is not yet due.
 */
#include "platform/delayed_call_queue.h"

#include <algorithm>

#include "platform/callback_guard.h"
#include "platform/component.h"
#include "platform/operation_info.h"

namespace furrow {

namespace {
// Absorbs rounding in the summed frame times, which could otherwise make a call one frame late.
constexpr double kTimeEpsilon = 1e-9;
}

void DelayedCallQueue::Schedule(Component& owner, const OperationInfo& operation, double dueTime) {
    Call call{Ref<Component>(owner), &operation, dueTime, nextSequence_++};
    auto position = std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
        return a.dueTime < b.dueTime || (a.dueTime == b.dueTime && a.sequence < b.sequence);
    });
    calls_.insert(position, std::move(call));
}

void DelayedCallQueue::CancelAll(const Component& owner) {
    std::erase_if(calls_, [&owner](const Call& call) { return call.owner.Get() == &owner; });
}

void DelayedCallQueue::RunDue(double scaledTime) {
    const std::uint64_t scheduledBefore = nextSequence_;
    std::size_t index = 0;
    while (index < calls_.size() && calls_[index].dueTime <= scaledTime + kTimeEpsilon) {
        // Scheduled during this pass, so it is stepped over; otherwise an operation that
        // reschedules itself with no delay would keep the loop running forever.
        if (calls_[index].sequence >= scheduledBefore) {
            ++index;
            continue;
        }
        // Taken out before it runs, because the operation may schedule or cancel calls and so move
        // the entries of calls_.
        Call call = std::move(calls_[index]);
        calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(index));
        if (Component* owner = call.owner.Get()) {
            GuardedCall(log_, *owner, call.operation->name,
                        [&] { call.operation->invoke(*owner, OperationArg{}); });
        }
    }
}

}  // namespace furrow
