/*
 * Steps coroutines from one wait to the next. Start appends an entry and runs its first step at
 * once; later ResumeDue resumes the entries whose wait is over, and Resume either arms the next
 * wait or finishes the entry. A finished entry stays in the vector with a null handle, so that
 * indices hold during a pass, until Compact sweeps it out. The number of unfinished routines is
 * kept twice, here and in the owning component.
 */
#include "platform/routine_scheduler.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/log.h"

namespace furrow {

namespace {
// Waits compare accumulated double seconds; this absorbs the rounding of summing frame steps.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_) {
        if (entry.handle) {
            entry.handle.destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, std::string name, Routine routine, const Time& time) {
    Entry entry;
    entry.id = nextId_++;
    entry.handle = routine.Release();
    entry.owner = &owner;
    entry.name = std::move(name);
    entries_.push_back(std::move(entry));
    ++count_;
    ++owner.routineCount_;
    // Taken before the first step, which may start other routines and so change what back() refers
    // to. If the routine ends in that step, the returned handle matches nothing.
    RoutineHandle handle{entries_.back().id};
    Resume(entries_.size() - 1, time);
    return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* entry = FindEntry(handle);
    if (entry == nullptr) {
        return;
    }
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // only marked, and Resume finishes it.
    if (entry->running) {
        entry->stopRequested = true;
    } else {
        Finish(*entry);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
    // The owner's own count spares a scan of all entries for components without routines.
    if (owner.routineCount_ == 0) {
        return;
    }
    for (Entry& entry : entries_) {
        if (entry.handle && entry.owner == &owner) {
            if (entry.running) {
                entry.stopRequested = true;
            } else {
                Finish(entry);
            }
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [handle](const Entry& entry) {
        // A routine marked to stop counts as over, although its frame still exists.
        return entry.handle && entry.id == handle.id && !entry.stopRequested;
    });
}

void RoutineScheduler::ResumeDue(const Time& time) {
    resuming_ = true;
    // Fixed before the pass, so entries appended by a resumed routine are not visited in it.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (!entry.handle || entry.running || !IsDue(entry, time)) {
            continue;
        }
        Resume(i, time);
    }
    resuming_ = false;
    Compact();
}

bool RoutineScheduler::Resume(std::size_t index, const Time& time) {
    Routine::Handle handle = entries_[index].handle;
    entries_[index].running = true;
    handle.resume();
    // The routine may have started others, so the vector may have moved.
    Entry& entry = entries_[index];
    entry.running = false;
    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& error) {
            log_.Error("[engine] " + entry.owner->Path() + " routine " + entry.name + ": " + error.what());
        } catch (...) {
            log_.Error("[engine] " + entry.owner->Path() + " routine " + entry.name + ": unknown exception");
        }
        Finish(entry);
        return false;
    }
    if (handle.done() || entry.stopRequested) {
        Finish(entry);
        return false;
    }
    Arm(entry, time);
    return true;
}

void RoutineScheduler::Arm(Entry& entry, const Time& time) {
    // await_transform left the wait in the promise. Timed waits become an absolute end here: 0.5
    // seconds armed at time 12.0 give an `until` of 12.5.
    entry.wait = std::move(entry.handle.promise().wait);
    entry.armedFrame = time.frameCount;
    switch (entry.wait.kind) {
        case RoutineWait::Kind::ScaledSeconds: entry.until = time.time + entry.wait.seconds; break;
        case RoutineWait::Kind::RealSeconds: entry.until = time.unscaledTime + entry.wait.seconds; break;
        case RoutineWait::Kind::Frame:
        case RoutineWait::Kind::Condition: entry.until = 0; break;
    }
}

bool RoutineScheduler::IsDue(const Entry& entry, const Time& time) const {
    // A wait armed in frame 100 is due in frame 101 at the earliest, even if it asks for 0
    // seconds.
    if (entry.armedFrame >= time.frameCount) {
        return false;
    }
    switch (entry.wait.kind) {
        case RoutineWait::Kind::Frame: return true;
        case RoutineWait::Kind::ScaledSeconds: return time.time + kTimeEpsilon >= entry.until;
        case RoutineWait::Kind::RealSeconds: return time.unscaledTime + kTimeEpsilon >= entry.until;
        case RoutineWait::Kind::Condition:
            try {
                // Without a check the wait never comes due, and the routine stays until it is
                // stopped.
                return entry.wait.condition && entry.wait.condition();
            } catch (const std::exception& error) {
                log_.Error("[engine] " + entry.owner->Path() + " routine " + entry.name + " wait: " + error.what());
                return true;  // resume so that the routine can end
            }
    }
    return false;
}

// The entry must still hold its handle, or both counts would drop twice. Clearing the wait also
// releases what its condition captured.
void RoutineScheduler::Finish(Entry& entry) {
    entry.handle.destroy();
    entry.handle = nullptr;
    entry.wait = {};
    --entry.owner->routineCount_;
    --count_;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(RoutineHandle handle) {
    for (Entry& entry : entries_) {
        if (entry.handle && entry.id == handle.id) {
            return &entry;
        }
    }
    return nullptr;
}

void RoutineScheduler::Compact() {
    // Sweeps only when finished entries clearly outnumber the rest: with 10 unfinished routines,
    // at 36 entries but not at 35. The remaining entries keep their order, which is the order of
    // resuming.
    if (count_ * 2 + 16 > entries_.size()) {
        return;
    }
    std::erase_if(entries_, [](const Entry& entry) { return !entry.handle; });
}

}  // namespace furrow
