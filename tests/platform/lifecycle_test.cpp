// Lifecycle order of components as objects are loaded, switched on and off, and destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/journal_probe.h"

namespace furrow {
namespace {

using testing::JournalProbe;
using Journal = std::vector<std::string>;

// Drives small trees of probe components through an engine and compares the callbacks they write,
// in order, with the expected text. All probes of a test share one journal, and Take empties it,
// so an expectation covers just what happened since the last Take. Parents come before children
// when a tree is created, enabled, started and run, and the order is reversed when it is disabled
// and destroyed. Destruction waits for the end of a frame, so the tests call Tick before they look
// for its effects.
constexpr double kFrame = 1.0 / 60.0;

class LifecycleTest : public ::testing::Test {
protected:
    // A detached tree "Root" with children "A" and "B", each with a probe; "A" has a child "A1".
    std::unique_ptr<SceneObject> MakeTree(bool rootActive = true) {
        auto root = std::make_unique<SceneObject>("Root");
        // Just the root's own flag is set. The children stay switched on and are inactive through
        // their parent, which is why a single SetActive(true) on the root later wakes the whole
        // tree.
        root->SetActive(rootActive);
        Probe(*root);
        SceneObject& a = root->CreateChild("A");
        Probe(a);
        Probe(a.CreateChild("A1"));
        Probe(root->CreateChild("B"));
        return root;
    }
    // The journal is set after the probe has been added, so no callback may fire in between. That
    // holds in a detached tree, whose callbacks wait for Adopt.
    void Probe(SceneObject& object) { object.AddComponent<JournalProbe>().journal = &journal; }
    // Leaves an empty journal at the same address, so the pointers held by the probes stay valid.
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;  // outlives the engine, whose end still writes to it
    // Members are destroyed in reverse order of declaration, so the engine has to stay below the
    // journal.
    Engine engine;
};

TEST_F(LifecycleTest, ObjectsActiveAtLoadAreCreatedThenEnabledParentsFirstAndStartBeforeTheirFirstFrame) {
    SceneObject& root = engine.GetScene().Adopt(MakeTree());
    EXPECT_EQ(Take(), (Journal{"Root.OnCreate", "A.OnCreate", "A1.OnCreate", "B.OnCreate", "Root.OnEnable",
                               "A.OnEnable", "A1.OnEnable", "B.OnEnable"}));
    // A frame of 1/60 s, about 0.0167 s, is shorter than the fixed step of 0.02 s, so no
    // OnPhysicsStep is among the twelve entries.
    engine.Tick(kFrame);
    Journal first = Take();
    EXPECT_EQ(first, (Journal{"Root.OnStart", "A.OnStart", "A1.OnStart", "B.OnStart", "Root.OnFrame", "A.OnFrame",
                              "A1.OnFrame", "B.OnFrame", "Root.OnAfterFrame", "A.OnAfterFrame", "A1.OnAfterFrame",
                              "B.OnAfterFrame"}));
    engine.Tick(0.02);
    Journal second = Take();
    EXPECT_EQ(second.front(), "Root.OnPhysicsStep") << "one fixed step of 0.02 s comes first in the frame";
    EXPECT_EQ(std::count(second.begin(), second.end(), "Root.OnStart"), 0) << "OnStart runs once";
    EXPECT_TRUE(root.ActiveInHierarchy());
}

TEST_F(LifecycleTest, AnObjectThatStartsInactiveCreatesItsComponentsWhenFirstSwitchedOn) {
    SceneObject& root = engine.GetScene().Adopt(MakeTree(false));
    engine.Tick(kFrame);
    EXPECT_TRUE(Take().empty()) << "nothing of an inactive tree is created";

    root.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"Root.OnCreate", "A.OnCreate", "A1.OnCreate", "B.OnCreate", "Root.OnEnable",
                               "A.OnEnable", "A1.OnEnable", "B.OnEnable"}));
    engine.Tick(kFrame);
    // Switching on creates and enables at once, but OnStart waits for the next frame.
    EXPECT_EQ(Take().front(), "Root.OnStart");
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenFirstAndReactivationOnlyEnablesAgain) {
    SceneObject& root = engine.GetScene().Adopt(MakeTree());
    engine.Tick(kFrame);
    Take();

    root.SetActive(false);
    // The exact reverse of the enable order Root, A, A1, B. Each child can thus still rely on its
    // parent while it is being disabled.
    EXPECT_EQ(Take(), (Journal{"B.OnDisable", "A1.OnDisable", "A.OnDisable", "Root.OnDisable"}));
    engine.Tick(kFrame);
    EXPECT_TRUE(Take().empty()) << "an inactive tree gets no frames";

    root.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"Root.OnEnable", "A.OnEnable", "A1.OnEnable", "B.OnEnable"}));
    engine.Tick(kFrame);
    Journal frame = Take();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "Root.OnCreate") + std::count(frame.begin(), frame.end(), "Root.OnStart"), 0)
        << "no second OnCreate or OnStart";
    EXPECT_NE(std::find(frame.begin(), frame.end(), "Root.OnFrame"), frame.end());

    // A child switched off under an active parent, and a component disabled on its own.
    root.Find("A")->SetActive(false);
    // This disables one component and not its object, so the children are left alone: B is still
    // enabled and writes nothing.
    root.GetComponent<JournalProbe>()->SetEnabled(false);
    EXPECT_EQ(Take(), (Journal{"A1.OnDisable", "A.OnDisable", "Root.OnDisable"}));
    root.GetComponent<JournalProbe>()->SetEnabled(true);
    EXPECT_EQ(Take(), (Journal{"Root.OnEnable"}));
}

// Destroys its target from OnFrame.
class Destroyer : public Component {
public:
    Ref<SceneObject> target;

protected:
    void OnFrame() override {
        // The Ref turns empty once its target is gone, so later frames ask for nothing.
        if (target) {
            Destroy(*target);
        }
    }
};

TEST_F(LifecycleTest, DestroyDuringAFrameTakesEffectAtTheEndOfTheFrameChildrenFirst) {
    SceneObject& first = engine.GetScene().CreateObject("First");
    Destroyer& destroyer = first.AddComponent<Destroyer>();
    SceneObject& root = engine.GetScene().Adopt(MakeTree());
    destroyer.target = root;
    Ref<SceneObject> rootRef(root);
    Ref<SceneObject> childRef(*root.Find("A/A1"));
    Take();

    // Every OnFrame of a tick comes before the first OnAfterFrame, so finding B.OnAfterFrame
    // proves that the tree ran on after Destroy was called.
    engine.Tick(kFrame);
    Journal frame = Take();
    // The doomed tree still runs this frame (it is live until the end of the frame)...
    EXPECT_NE(std::find(frame.begin(), frame.end(), "B.OnAfterFrame"), frame.end());
    // ...then it is disabled and destroyed, children before parents.
    Journal tail(frame.end() - 8, frame.end());
    // Four probes with two entries each make the eight. The whole tree is disabled before the
    // first OnDestroy.
    EXPECT_EQ(tail, (Journal{"B.OnDisable", "A1.OnDisable", "A.OnDisable", "Root.OnDisable", "B.OnDestroy",
                             "A1.OnDestroy", "A.OnDestroy", "Root.OnDestroy"}));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.GetScene().RootCount(), 1);
}

TEST_F(LifecycleTest, ComponentsOfAnObjectThatWasNeverActiveAreDestroyedWithoutCallbacks) {
    SceneObject& root = engine.GetScene().Adopt(MakeTree(false));
    // OnCreate has not run for these components, so there is no OnDestroy to match it. The object
    // itself still leaves the scene, at the end of the next tick.
    engine.GetScene().Destroy(root);
    engine.Tick(kFrame);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(engine.GetScene().RootCount(), 0);
}

TEST_F(LifecycleTest, AppPauseReachesLiveComponentsOnly) {
    SceneObject& root = engine.GetScene().Adopt(MakeTree());
    root.Find("B")->SetActive(false);
    Take();
    engine.SetAppPaused(true);
    // Repeating the state the engine is already in sends nothing, so each live probe hears one
    // pause and one resume.
    engine.SetAppPaused(true);
    engine.SetAppPaused(false);
    EXPECT_EQ(Take(), (Journal{"Root.OnAppPause(true)", "A.OnAppPause(true)", "A1.OnAppPause(true)",
                               "Root.OnAppPause(false)", "A.OnAppPause(false)", "A1.OnAppPause(false)"}));
}

TEST_F(LifecycleTest, DestroyingTheEngineDisablesAndDestroysEverything) {
    {
        // A local engine, so that its destructor runs at the closing brace while the fixture's
        // journal can still be read.
        Engine local;
        SceneObject& root = local.GetScene().Adopt(MakeTree());
        root.Find("B")->SetActive(false);
        Take();
    }
    // B was disabled before the last Take, so just its OnDestroy is left. That makes seven entries
    // instead of eight.
    EXPECT_EQ(Take(), (Journal{"A1.OnDisable", "A.OnDisable", "Root.OnDisable", "B.OnDestroy", "A1.OnDestroy",
                               "A.OnDestroy", "Root.OnDestroy"}));
}

}  // namespace
}  // namespace furrow
