// Routines: first step inside the start call, fixed resume order, and ending with their owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"

namespace furrow {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Component whose routines leave a record of each step in a vector owned by the test. The trace
// pointer must be set before Run, because the first step writes through it inside the start call.
class Stepper : public Component {
public:
    std::vector<std::string>* trace = nullptr;
    int finished = 0;

    RoutineHandle Run(std::string label, int steps) { return StartRoutine("Steps" + label, Steps(label, steps)); }
    RoutineHandle RunFailing() { return StartRoutine("Failing", Failing()); }
    RoutineHandle RunSelfDeactivating() { return StartRoutine("SelfDeactivating", SelfDeactivating()); }

private:
    // The label is taken by value so that the coroutine frame keeps its own copy across waits.
    // With three steps, the start call logs step 0, two ticks log steps 1 and 2, and a third tick
    // leaves the loop and counts the routine as finished.
    Routine Steps(std::string label, int steps) {
        for (int i = 0; i < steps; ++i) {
            trace->push_back(label + std::to_string(i));
            co_await NextFrame{};
        }
        ++finished;
    }
    Routine Failing() {
        // Waiting first moves the throw out of the start call and into a later tick.
        co_await NextFrame{};
        throw std::runtime_error("tractor fell off the map");
    }
    Routine SelfDeactivating() {
        trace->push_back("before");
        Object().SetActive(false);
        trace->push_back("until the next wait");
        co_await NextFrame{};
        trace->push_back("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    Stepper& AddStepper(const char* name) {
        Stepper& stepper = engine.GetScene().CreateObject(name).AddComponent<Stepper>();
        stepper.trace = &trace;
        return stepper;
    }

    // Declared before the engine, so it is destroyed after it and the steppers' pointers stay
    // valid while the engine shuts down.
    std::vector<std::string> trace;
    Engine engine;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndLaterStepsResumeInStartOrderOncePerFrame) {
    Stepper& a = AddStepper("A");
    Stepper& b = AddStepper("B");
    // B starts first although A was created first, so the expected order can only come from the
    // start calls.
    b.Run("b", 2);
    a.Run("a", 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"b0", "a0"}));
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    engine.Tick(kFrame);
    EXPECT_EQ(trace, (std::vector<std::string>{"b0", "a0", "b1", "a1", "a2"}));
    // The last resume of each routine logs nothing: b finishes in the second tick and a in the
    // third.
    EXPECT_EQ(a.finished + b.finished, 2);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwner) {
    struct Case {
        const char* how;
        void (*end)(Engine&, SceneObject&, Stepper&);
        // A destroy takes effect at the end of the frame, so the routine still has that frame.
        std::size_t steps;
    };
    const Case cases[] = {
        {"object destroyed", [](Engine& e, SceneObject& o, Stepper&) { e.GetScene().Destroy(o); }, 3},
        {"object deactivated", [](Engine&, SceneObject& o, Stepper&) { o.SetActive(false); }, 2},
        {"parent deactivated", [](Engine&, SceneObject& o, Stepper&) { o.Parent()->SetActive(false); }, 2},
        {"component disabled", [](Engine&, SceneObject&, Stepper& s) { s.SetEnabled(false); }, 2},
        {"component destroyed", [](Engine& e, SceneObject&, Stepper& s) { e.GetScene().Destroy(s); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Engine local;
        std::vector<std::string> steps;
        SceneObject& parent = local.GetScene().CreateObject("Parent");
        SceneObject& object = parent.CreateChild("Child");
        Stepper& stepper = object.AddComponent<Stepper>();
        stepper.trace = &steps;
        // A hundred steps cannot run out within three ticks, so only the tested ending can stop
        // the routine.
        RoutineHandle handle = stepper.Run("s", 100);
        local.Tick(kFrame);
        c.end(local, object, stepper);
        local.Tick(kFrame);
        local.Tick(kFrame);
        // The start call and the first tick give two steps. Ending at once leaves it at two; a
        // destroy lets the next tick add a third, and the last tick must add none.
        EXPECT_EQ(steps.size(), c.steps);
        EXPECT_EQ(local.Routines().Count(), 0u);
        EXPECT_FALSE(local.Routines().IsRunning(handle));
    }
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsOwnObjectStopsAtItsNextWait) {
    Stepper& stepper = AddStepper("Self");
    stepper.RunSelfDeactivating();
    engine.Tick(kFrame);
    // The step that switches the object off still runs up to its wait, and only the resume after
    // it is dropped.
    EXPECT_EQ(trace, (std::vector<std::string>{"before", "until the next wait"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    Stepper& stepper = AddStepper("A");
    RoutineHandle first = stepper.Run("x", 10);
    stepper.Run("y", 3);
    stepper.StopRoutine(first);
    engine.Tick(kFrame);
    // x has already taken its first step when it is stopped, so x0 stays in the trace but x1 never
    // appears.
    EXPECT_EQ(trace, (std::vector<std::string>{"x0", "y0", "y1"}));
    EXPECT_FALSE(stepper.IsRoutineRunning(first));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedWithItsOwnerAndEndsAlone) {
    engine.GetLog().StartCapture();
    engine.GetLog().Mute();
    Stepper& stepper = AddStepper("Tractor");
    stepper.RunFailing();
    stepper.Run("ok", 3);
    for (int i = 0; i < 3; ++i) {
        engine.Tick(kFrame);
    }
    EXPECT_TRUE(engine.GetLog().Contains("[engine] Tractor:Stepper routine Failing: tractor fell off the map"));
    // Three steps need exactly the three ticks above to finish, so the routine beside the failing
    // one lost no frame.
    EXPECT_EQ(stepper.finished, 1);
}

TEST_F(RoutineTest, AComponentThatIsNotLiveCannotStartRoutines) {
    engine.GetLog().StartCapture();
    engine.GetLog().Mute();
    Stepper& stepper = AddStepper("Sleeping");
    stepper.Object().SetActive(false);
    EXPECT_FALSE(stepper.Run("z", 1));
    // Run creates the coroutine before StartRoutine can refuse it, so an empty trace also shows
    // that creating one runs none of its body.
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(engine.GetLog().Contains("cannot start routine Stepsz"));
}

}  // namespace
}  // namespace furrow
