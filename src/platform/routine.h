#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace furrow {

// What a suspended routine waits for. Every wait lasts at least until the next frame's routine
// phase, so a routine never runs twice in one frame.
struct RoutineWait {
    enum class Kind { Frame, ScaledSeconds, RealSeconds, Condition };
    Kind kind = Kind::Frame;
    // Seconds to wait from the moment of suspension (scaled or real).
    double seconds = 0;
    // Checked once per frame in the routine phase.
    std::function<bool()> condition;
};

// Waits the given seconds of scaled time: halted while the time scale is 0.
struct WaitSeconds {
    double seconds;
    RoutineWait ToWait() const { return {RoutineWait::Kind::ScaledSeconds, seconds, {}}; }
};

// Waits the given seconds of real time, whatever the time scale.
struct WaitRealSeconds {
    double seconds;
    RoutineWait ToWait() const { return {RoutineWait::Kind::RealSeconds, seconds, {}}; }
};

// Resumes in the next frame.
struct NextFrame {
    RoutineWait ToWait() const { return {RoutineWait::Kind::Frame, 0, {}}; }
};

// Anything with `RoutineWait ToWait() const` can be awaited. Keep such waits trivially
// destructible: g++ 12 destroys the operand of `co_await` twice, so a wait that owns a
// std::function or a handle would free it twice. A wait for a condition builds its check inside
// ToWait (see WaitLoad), or a routine loops over `co_await NextFrame{}`.
template <class W>
concept RoutineAwaitable = requires(const W& wait) {
    { wait.ToWait() } -> std::same_as<RoutineWait>;
};

// A sequence that waits, owned by a component: a member function returning Routine, started with
// Component::StartRoutine. Write routines as member functions taking their parameters by value;
// capturing coroutine lambdas and reference parameters are not allowed (a reference outlives
// nothing, and g++ 12 mishandles some lambda coroutines). Only the waits above can be awaited.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        template <RoutineAwaitable W>
        std::suspend_always await_transform(const W& awaited) {
            static_assert(std::is_trivially_destructible_v<W>, "a routine wait must be trivially destructible");
            wait = awaited.ToWait();
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, nullptr); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = nullptr;
        }
    }

    Handle handle_;
};

// Identifies a started routine; stays valid (and simply stops matching) after the routine ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace furrow
