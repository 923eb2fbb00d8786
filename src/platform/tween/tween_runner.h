#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine_system.h"
#include "platform/ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace furrow {

class Component;
class Log;
struct Time;

// Runs the tweens of the engine (see Tween for the rules they follow). Tweens update in the order
// they were started, so when two tweens drive one value the newer one's value is the one that shows.
// Tweens started during the tween phase join after it; a tween killed during the phase does not
// update again.
class TweenRunner : public EngineSystem {
public:
    // What a tween animates: `apply` receives the value between `from` and `to`, eased and snapped.
    struct Start {
        Component* owner = nullptr;
        Component* target = nullptr;  // nullptr: the owner is the target
        float from = 0;
        float to = 0;
        double duration = 0;
        std::function<void(float)> apply;
    };

    TweenRunner(Log& log, const Time& time);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    Tween Add(Start start);
    void Kill(std::uint64_t id);
    int KillTweensOf(const Component& target);
    bool IsActive(std::uint64_t id) const;

    void SetEase(std::uint64_t id, Ease ease);
    void SetSnapping(std::uint64_t id, bool snapping);
    void SetRealTime(std::uint64_t id, bool realTime);
    void SetLoops(std::uint64_t id, int loops, LoopType type);
    void SetOnUpdate(std::uint64_t id, std::function<void()> callback);
    void SetOnComplete(std::uint64_t id, std::function<void()> callback);

    void Animate(const Time& time) override;

    // A fresh seed for the scrambled characters of a text tween.
    std::uint32_t NextSeed();

    // Running tweens, for tests and benchmarks.
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> owner;
        Ref<Component> target;
        float from = 0;
        float to = 0;
        double duration = 0;
        double elapsed = 0;
        std::int64_t startFrame = 0;
        int loops = 1;  // -1: for ever
        int loopsDone = 0;
        Ease ease = kDefaultEase;
        bool snapping = false;
        bool realTime = false;
        bool yoyo = false;
        bool over = false;  // completed or killed; removed after the tween phase
        std::function<void(float)> apply;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
    };

    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    // Advances one tween; marks it over when it completes or fails.
    void Step(Entry& entry, const Time& time);
    // Starts the next loops of a looping tween whose time ran past its duration.
    static void WrapLoops(Entry& entry);
    void Compact();

    Log& log_;
    const Time& time_;
    std::shared_ptr<LifeAnchor> anchor_;
    // Both sorted by id: tweens are appended in start order and removal keeps the order.
    std::vector<Entry> entries_;
    std::vector<Entry> started_;  // started during the tween phase
    std::uint64_t nextId_ = 1;
    std::uint32_t seed_ = 0x9e3779b9u;
    bool animating_ = false;
};

}  // namespace furrow
