#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/delayed_call_queue.h"
#include "platform/engine_system.h"
#include "platform/log.h"
#include "platform/routine_scheduler.h"
#include "platform/scene.h"
#include "platform/text/string_table.h"
#include "platform/time.h"
#include "platform/type_registry.h"

namespace furrow {

// The engine: one scene, its clocks and the frame loop, on one thread. Tick runs one frame in the
// order written down in docs/engine.md.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& GetLog() { return log_; }
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Scene& GetScene() { return *scene_; }
    TypeRegistry& Types() { return types_; }
    RoutineScheduler& Routines() { return routines_; }
    DelayedCallQueue& DelayedCalls() { return delayedCalls_; }
    // The texts the player sees; empty until the game's set-up loads them.
    StringTable& Strings() { return strings_; }
    const StringTable& Strings() const { return strings_; }

    // Runs one frame for `realSeconds` of real time (clamped to 0 .. Time::maximumDeltaTime); none
    // while the application is paused.
    void Tick(double realSeconds);
    // Runs one frame for the real time that passed on `clock` since the previous call.
    void TickFrom(const Clock& clock);
    // The application went to the background (window minimised or out of focus) or came back.
    // Components and systems hear of it (OnAppPause, AppPause); while paused no frame runs, so clocks,
    // physics, routines, delayed calls and tweens of either kind of time stand still.
    void SetAppPaused(bool paused);
    bool AppPaused() const { return appPaused_; }
    // Seconds of scaled time waiting for the next fixed step. A replay starts from the value its
    // recording started from, so that its steps fall in the same frames.
    double PhysicsBacklog() const { return physicsAccumulator_; }
    void SetPhysicsBacklog(double seconds) { physicsAccumulator_ = seconds; }

    template <class S, class... Args>
    S& AddSystem(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& added = *system;
        systems_.push_back(std::move(system));
        return added;
    }
    template <class S>
    S* FindSystem() const {
        for (const auto& system : systems_) {
            if (auto* typed = dynamic_cast<S*>(system.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    // The system of type S; throws std::logic_error when the engine has none.
    template <class S>
    S& System() const {
        if (S* found = FindSystem<S>()) {
            return *found;
        }
        throw std::logic_error(std::string("engine has no system ") + typeid(S).name());
    }

private:
    // Declared in the order of their lifetimes: the scene goes first and may still use the rest.
    Log log_;
    Time time_;
    TypeRegistry types_;
    StringTable strings_;
    RoutineScheduler routines_;
    DelayedCallQueue delayedCalls_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<Scene> scene_;
    // 5 s of game time per frame: far above a time scale of 1 (at most 17 steps for the longest
    // frame), low enough that one frame always ends.
    static constexpr int kMaxPhysicsStepsPerFrame = 250;
    double physicsAccumulator_ = 0;
    std::optional<double> lastClockSeconds_;
    bool appPaused_ = false;
};

}  // namespace furrow
