// Buttons call the operations they are bound to by name, with their arguments, in order.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/ui_raycaster.h"
#include "support/ui_fixture.h"

namespace furrow {
namespace {

// Writes down every call it receives.
class Recorder : public Component {
public:
    // Holds one entry for each recorded call, in the order received, with the argument written
    // after the name. The tests compare the whole vector, so a wrong order or a stray call fails
    // just as a missing one does.
    std::vector<std::string> calls;

    // Ties each operation name to a member function. Bindings such as "Recorder.LoadLevel" are
    // looked up by these strings, so changing one here breaks the bindings that spell it the old
    // way.
    static void Describe(TypeBuilder<Recorder>& type) {
        type.Operation("PauseButton", &Recorder::PauseButton);
        type.Operation("LoadLevel", &Recorder::LoadLevel);
        type.Operation("SetVolume", &Recorder::SetVolume);
        type.Operation("ChangeScene", &Recorder::ChangeScene);
        type.Operation("DoLoadingAnimation", &Recorder::DoLoadingAnimation);
        type.Operation("Exitbtn", &Recorder::Exitbtn);
    }

    void PauseButton() { calls.push_back("PauseButton"); }
    void LoadLevel(int level) { calls.push_back("LoadLevel " + std::to_string(level)); }
    // std::to_string writes a float with six decimals, so a volume of 0.5 is recorded as
    // "SetVolume 0.500000".
    void SetVolume(float volume) { calls.push_back("SetVolume " + std::to_string(volume)); }
    void ChangeScene(std::string scene) { calls.push_back("ChangeScene " + scene); }
    // An empty reference is recorded as "(none)" instead of being followed, which lets a test tell
    // a missing panel from a call that was never made.
    void DoLoadingAnimation(Ref<SceneObject> panel) {
        calls.push_back("DoLoadingAnimation " + (panel ? panel->Name() : std::string("(none)")));
    }
    // Throws without recording anything, so the fault shows up in the log and not in calls.
    void Exitbtn() { throw std::runtime_error("quit refused"); }
};

class ButtonTest : public test::UiFixture {
protected:
    ButtonTest()
        : menu(canvasObject.CreateChild("menu")),
          recorder(menu.AddComponent<Recorder>()),
          button(AddButton(menu, "PlayButton", 540, 320)) {}

    // Members are initialised in the order declared here, and both the recorder and the button are
    // built on menu, so menu has to stay first.
    SceneObject& menu;
    Recorder& recorder;
    Button& button;
};

TEST_F(ButtonTest, PressCallsEveryBindingInOrderWithItsArgumentThenTheListeners) {
    SceneObject& modePanel = canvasObject.CreateChild("modePanel");
    button.AddBinding(menu, "Recorder.PauseButton");
    button.AddBinding(menu, "Recorder.LoadLevel", "7");
    button.AddBinding(menu, "Recorder.SetVolume", "0.5");
    button.AddBinding(menu, "Recorder.ChangeScene", "HomeScene");
    button.AddBinding(menu, "Recorder.DoLoadingAnimation");
    // Object arguments are matched to bindings by position. Five bindings exist at this point, so
    // the list grows to five entries and back() is the slot of DoLoadingAnimation. Doing this
    // after the next AddBinding would hand the panel to the wrong binding.
    button.onClickObjectArguments.resize(button.onClickTargets.size());
    button.onClickObjectArguments.back() = modePanel;
    button.AddBinding(menu, "Recorder.LoadLevel", "-2");
    // Added last and expected last: listeners run once all six bindings have been called.
    button.onClick.AddListener(recorder, [this] { recorder.calls.push_back("listener"); });

    ASSERT_TRUE(UiRaycaster::PressPath(engine.GetScene(), "**/menu/PlayButton"));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{
                                  "PauseButton", "LoadLevel 7", "SetVolume 0.500000", "ChangeScene HomeScene",
                                  "DoLoadingAnimation modePanel", "LoadLevel -2", "listener"}));
    EXPECT_TRUE(button.BindingErrors().empty());
}

TEST_F(ButtonTest, ObjectArgumentMayBeLeftEmpty) {
    button.AddBinding(menu, "Recorder.DoLoadingAnimation");
    // The binding has no object argument set, yet the press succeeds and the operation runs with
    // an empty reference.
    ASSERT_TRUE(button.Press());
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"DoLoadingAnimation (none)"});
}

TEST_F(ButtonTest, BrokenBindingIsLoggedWithTheButtonsPathAndTheOthersStillRun) {
    struct Case {
        const char* call;
        const char* argument;
        const char* fault;
    };
    // An argument must fit the operation's parameter exactly: "7.5" is refused and not cut to 7,
    // an empty text is not read as 0, and an argument given to an operation that takes none is a
    // fault too.
    const Case cases[] = {
        {"Recorder.Nothing", "", "Recorder has no operation Nothing"},
        {"Tractor.PauseButton", "", "Canvas/menu has no Tractor"},
        {"PauseButton", "", "is not ComponentType.Operation"},
        {"Recorder.LoadLevel", "seven", "LoadLevel takes a whole number, given \"seven\""},
        {"Recorder.LoadLevel", "", "LoadLevel takes a whole number, given \"\""},
        {"Recorder.LoadLevel", "7.5", "LoadLevel takes a whole number"},
        {"Recorder.SetVolume", "loud", "SetVolume takes a number"},
        {"Recorder.PauseButton", "1", "PauseButton takes no argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Button& broken = AddButton(menu, "BrokenButton", 0, 0);
        broken.AddBinding(menu, c.call, c.argument);
        // The sound binding comes second, so it runs only if the broken one at index 0 does not
        // end the press.
        broken.AddBinding(menu, "Recorder.PauseButton");
        recorder.calls.clear();
        // Without this, a message captured in an earlier round could satisfy the log checks below.
        engine.GetLog().ClearCaptured();

        // The fault is already known before any press, and the sound binding adds no error of its
        // own.
        ASSERT_EQ(broken.BindingErrors().size(), 1u);
        EXPECT_NE(broken.BindingErrors().front().find(c.fault), std::string::npos)
            << broken.BindingErrors().front();
        EXPECT_TRUE(broken.Press());
        EXPECT_EQ(recorder.calls, std::vector<std::string>{"PauseButton"});
        EXPECT_TRUE(engine.GetLog().Contains("[ui] Canvas/menu/BrokenButton: binding 0: "));
        EXPECT_TRUE(engine.GetLog().Contains(c.fault));
        // Each round makes a button of the same name, so the old one is destroyed and a tick run
        // before the next is added.
        engine.GetScene().Destroy(broken.Object());
        engine.Tick(0.1);
    }
}

TEST_F(ButtonTest, TargetThatDiedIsABrokenBinding) {
    SceneObject& garage = canvasObject.CreateChild("garage");
    garage.AddComponent<Recorder>();
    button.AddBinding(garage, "Recorder.PauseButton");
    button.AddBinding(menu, "Recorder.PauseButton");
    // The target dies after it was bound, so the fault can only be found later. The garage has a
    // Recorder of its own; the one checked below sits on menu and hears only the second binding.
    engine.GetScene().Destroy(garage);
    engine.Tick(0.1);
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"PauseButton"});
    EXPECT_TRUE(engine.GetLog().Contains("binding 0: no target object"));
}

TEST_F(ButtonTest, FaultOfABoundOperationIsLoggedAndTheNextBindingRuns) {
    button.AddBinding(menu, "Recorder.Exitbtn");
    button.AddBinding(menu, "Recorder.PauseButton");
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"PauseButton"});
    // The logged line is made of the target's path, its component type, the operation's name and
    // the text of the exception.
    EXPECT_TRUE(engine.GetLog().Contains("[engine] Canvas/menu:Recorder Exitbtn: quit refused"));
}

TEST_F(ButtonTest, ButtonThatCannotBePressedCallsNothing) {
    button.AddBinding(menu, "Recorder.PauseButton");
    // The three conditions are tried one at a time, each undone before the next, so every refusal
    // has a single cause. The final check on calls covers all three presses.
    button.interactable = false;
    EXPECT_FALSE(button.Press());
    button.interactable = true;
    button.Object().SetActive(false);
    EXPECT_FALSE(button.Press());
    button.Object().SetActive(true);
    button.SetEnabled(false);
    EXPECT_FALSE(button.Press());
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
}  // namespace furrow
