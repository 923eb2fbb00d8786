/*
 * Keeps the running tweens and advances them once per frame. Add stores an entry under a growing
 * id, and Animate steps each entry that is not over, then removes the ended ones. Ending a tween
 * only marks its entry, so callbacks may kill or start tweens during the pass. New tweens wait in
 * a second list until the pass is done, and both lists stay in id order because lookups search
 * them by halves.
 */
#include "platform/tween/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/callback_guard.h"
#include "platform/component.h"
#include "platform/log.h"
#include "platform/time.h"

namespace furrow {

namespace {

// Frame steps add up with rounding errors: ten steps of 0.1 s end a 1-second tween.
constexpr double kTimeEpsilon = 1e-6;

// Needs the entries in ascending id order. An ended entry counts as not found although it is still
// stored, so handles see a tween as gone from the moment it ends.
template <class Entries>
auto FindIn(Entries& entries, std::uint64_t id) -> decltype(&entries.front()) {
    auto found = std::lower_bound(entries.begin(), entries.end(), id,
                                  [](const auto& entry, std::uint64_t wanted) { return entry.id < wanted; });
    if (found == entries.end() || found->id != id || found->over) {
        return nullptr;
    }
    return &*found;
}

}  // namespace

TweenRunner::TweenRunner(Log& log, const Time& time)
    : log_(log), time_(time), anchor_(std::make_shared<LifeAnchor>()) {
    anchor_->target = this;
}

TweenRunner::~TweenRunner() {
    // Handles may outlive the runner and share this anchor; clearing it is how they learn that the
    // runner is gone.
    anchor_->target = nullptr;
}

Tween TweenRunner::Add(Start start) {
    Entry entry;
    entry.id = nextId_++;
    entry.owner = Ref<Component>(start.owner);
    entry.target = Ref<Component>(start.target != nullptr ? start.target : start.owner);
    entry.from = start.from;
    entry.to = start.to;
    // A negative duration becomes 0, which completes on the first step.
    entry.duration = std::max(0.0, start.duration);
    entry.startFrame = time_.frameCount;
    entry.apply = std::move(start.apply);
    // Read before the entry is moved into its list.
    const std::uint64_t id = entry.id;
    (animating_ ? started_ : entries_).push_back(std::move(entry));
    return Tween(anchor_, id);
}

void TweenRunner::Kill(std::uint64_t id) {
    if (Entry* entry = Find(id)) {
        // Only marked, since the call may come from the tween's own callback: erasing here would
        // destroy the function that is running and shift the entries under Animate's loop.
        entry->over = true;
    }
}

int TweenRunner::KillTweensOf(const Component& target) {
    int killed = 0;
    // Both lists are searched, so tweens started earlier in the same pass are killed too.
    for (auto* list : {&entries_, &started_}) {
        for (Entry& entry : *list) {
            if (!entry.over && entry.target.Get() == &target) {
                entry.over = true;
                ++killed;
            }
        }
    }
    return killed;
}

bool TweenRunner::IsActive(std::uint64_t id) const {
    return Find(id) != nullptr;
}

void TweenRunner::SetEase(std::uint64_t id, Ease ease) {
    if (Entry* entry = Find(id)) {
        entry->ease = ease;
    }
}

void TweenRunner::SetSnapping(std::uint64_t id, bool snapping) {
    if (Entry* entry = Find(id)) {
        entry->snapping = snapping;
    }
}

void TweenRunner::SetRealTime(std::uint64_t id, bool realTime) {
    if (Entry* entry = Find(id)) {
        entry->realTime = realTime;
    }
}

void TweenRunner::SetLoops(std::uint64_t id, int loops, LoopType type) {
    if (Entry* entry = Find(id)) {
        // Any negative count means for ever; 0 is raised to 1.
        entry->loops = loops < 0 ? -1 : std::max(1, loops);
        entry->yoyo = type == LoopType::Yoyo;
    }
}

void TweenRunner::SetOnUpdate(std::uint64_t id, std::function<void()> callback) {
    if (Entry* entry = Find(id)) {
        entry->onUpdate = std::move(callback);
    }
}

void TweenRunner::SetOnComplete(std::uint64_t id, std::function<void()> callback) {
    if (Entry* entry = Find(id)) {
        entry->onComplete = std::move(callback);
    }
}

void TweenRunner::Animate(const Time& time) {
    animating_ = true;
    // Entries do not move during the pass: tweens started by callbacks wait in started_.
    for (Entry& entry : entries_) {
        // A tween added this frame before the pass is already in entries_, so the frame number
        // holds it back until the next one.
        if (!entry.over && entry.startFrame != time.frameCount) {
            Step(entry, time);
        }
    }
    animating_ = false;
    Compact();
}

std::uint32_t TweenRunner::NextSeed() {
    // Unsigned arithmetic wraps at 32 bits by design. A seed of 0 is possible, and TextReveal
    // replaces it with 1.
    seed_ = seed_ * 1664525u + 1013904223u;
    return seed_;
}

std::size_t TweenRunner::Count() const {
    const auto running = [](const Entry& entry) { return !entry.over; };
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), running) +
                                    std::count_if(started_.begin(), started_.end(), running));
}

TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) {
    if (Entry* entry = FindIn(entries_, id)) {
        return entry;
    }
    return FindIn(started_, id);
}

const TweenRunner::Entry* TweenRunner::Find(std::uint64_t id) const {
    if (const Entry* entry = FindIn(entries_, id)) {
        return entry;
    }
    return FindIn(started_, id);
}

void TweenRunner::Step(Entry& entry, const Time& time) {
    Component* owner = entry.owner.Get();
    // Checked before each step, as the setter and callbacks reach into the owner and the target.
    if (owner == nullptr || !entry.target) {
        entry.over = true;
        return;
    }
    entry.elapsed += entry.realTime ? time.unscaledDeltaTime : time.deltaTime;
    WrapLoops(entry);
    // With a duration of 0 this holds at once, also in paused time, so the division below never
    // sees a zero.
    const bool done = entry.elapsed + kTimeEpsilon >= entry.duration;
    float value = entry.to;
    if (!done) {
        const auto progress = static_cast<float>(entry.elapsed / entry.duration);
        value = entry.from + (entry.to - entry.from) * ApplyEase(entry.ease, progress);
    }
    // Applies to the end value as well: a tween to 2.5 finishes on 3.
    if (entry.snapping) {
        value = std::round(value);
    }
    // Marked before the callbacks run, so within them the handle is already inactive, and a kill
    // of the same target does not count this tween.
    if (done) {
        entry.over = true;
    }
    try {
        entry.apply(value);
        if (entry.onUpdate) {
            entry.onUpdate();
        }
        if (done && entry.onComplete) {
            entry.onComplete();
        }
    } catch (...) {
        // A faulty callback ends its tween instead of failing again every frame.
        entry.over = true;
        LogCallbackFailure(log_, *owner, "tween", std::current_exception());
    }
}

void TweenRunner::WrapLoops(Entry& entry) {
    // A tween of no duration has nothing to repeat: it completes at once, whatever its loops.
    if (entry.loops == 1 || entry.duration <= 0 || entry.elapsed + kTimeEpsilon < entry.duration) {
        return;
    }
    // Several loops may end in one long frame; the last loop is left to complete normally.
    // Capped so that absurdly short loops cannot overflow the count.
    const double quotient = std::min((entry.elapsed + kTimeEpsilon) / entry.duration, 1e9);
    auto wraps = static_cast<std::int64_t>(quotient);
    if (entry.loops > 0) {
        // Leaves the last loop unwrapped. With 3 loops of 1 s and 2.5 s elapsed, 2 loops wrap and
        // 0.5 s remain; after that nothing is left to wrap, and Step completes the tween when the
        // third loop ends.
        wraps = std::min<std::int64_t>(wraps, entry.loops - 1 - entry.loopsDone);
        if (wraps <= 0) {
            return;
        }
        entry.loopsDone += static_cast<int>(wraps);
    }
    // The tolerance may count a loop just before its full duration, which would leave a tiny
    // negative rest.
    entry.elapsed = std::max(0.0, entry.elapsed - static_cast<double>(wraps) * entry.duration);
    // An odd number of wraps turns the direction round; an even number cancels out. The ease is
    // applied afresh to each backward run.
    if (entry.yoyo && wraps % 2 == 1) {
        std::swap(entry.from, entry.to);
    }
}

// Waiting entries were added later and have higher ids, so appending them keeps entries_ sorted
// for FindIn.
void TweenRunner::Compact() {
    std::erase_if(entries_, [](const Entry& entry) { return entry.over; });
    for (Entry& entry : started_) {
        if (!entry.over) {
            entries_.push_back(std::move(entry));
        }
    }
    started_.clear();
}

}  // namespace furrow
