#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/time.h"

namespace furrow {

class Component;
class Log;

// Runs the routines of the live scene. Routines resume in the order they were started; a routine
// started during the routine phase first resumes in a later frame. Ending a routine destroys its
// coroutine frame (and so its locals); a routine that ends itself while running (its owner
// deactivated from inside it) is destroyed as soon as it suspends.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Log& log) : log_(log) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once, inside this call.
    RoutineHandle Start(Component& owner, std::string name, Routine routine, const Time& time);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    void ResumeDue(const Time& time);

    std::size_t Count() const { return count_; }

private:
    struct Entry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        Component* owner = nullptr;  // a component always stops its routines before it goes
        std::string name;
        RoutineWait wait;
        double until = 0;           // absolute scaled or real time for timed waits
        std::int64_t armedFrame = 0;  // frame in which the current wait began
        bool running = false;
        bool stopRequested = false;
    };

    // Resumes entries_[index]; returns false when the routine is over (finished, failed or stopped).
    bool Resume(std::size_t index, const Time& time);
    void Arm(Entry& entry, const Time& time);
    bool IsDue(const Entry& entry, const Time& time) const;
    void Finish(Entry& entry);
    Entry* FindEntry(RoutineHandle handle);
    void Compact();

    Log& log_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::size_t count_ = 0;
    bool resuming_ = false;
};

}  // namespace furrow
