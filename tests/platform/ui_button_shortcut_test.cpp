// Esc, Start and B press the buttons marked for them: the top-most one that a finger could press,
// nothing when none can, and Esc backs out where there is nothing to pause.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/button_shortcut.h"
#include "support/ui_input_fixture.h"

namespace furrow {
namespace {

class ButtonShortcutTest : public test::UiInputFixture {
protected:
    static void Mark(Button& button, std::string_view action) {
        button.Object().AddComponent<ButtonShortcut>().action = std::string(action);
    }
};

TEST_F(ButtonShortcutTest, PauseKeysAndBTakeTheTopMostLiveButton) {
    // A level's pause button, and a pause panel over it whose resume button takes both keys.
    Button& pause = AddButton(canvasObject, "PauseButton", 1080, 20);
    Mark(pause, ButtonShortcut::kPause);
    SceneObject& panel = Panel(canvasObject, "pausePanel");
    Button& resume = AddButton(panel, "ResumeButton", 540, 300);
    Mark(resume, ButtonShortcut::kPause);
    Mark(resume, ButtonShortcut::kBack);
    panel.SetActive(false);
    pause.onClick.AddListener(pause, [&panel] { panel.SetActive(true); });
    resume.onClick.AddListener(resume, [&panel] { panel.SetActive(false); });
    int& pauses = Presses(pause);
    int& resumes = Presses(resume);

    struct Step {
        std::function<void()> press;
        const char* what;
        int pauses;
        int resumes;
    };
    const Step steps[] = {
        {[this] { Tap(GamepadButton::B); }, "B with nothing to back out of", 0, 0},
        {[this] { Tap(Key::Escape); }, "Esc pauses", 1, 0},
        {[this] { Tap(Key::Escape); }, "Esc on the pause panel resumes", 1, 1},
        {[this] { Tap(GamepadButton::Start); }, "Start pauses", 2, 1},
        {[this] { Tap(GamepadButton::B); }, "B backs out of the pause panel", 2, 2},
        {[this] { Tap(GamepadButton::Start); }, "Start pauses again", 3, 2},
        {[this] { Tap(GamepadButton::Start); }, "Start resumes", 3, 3},
    };
    for (const Step& step : steps) {
        step.press();
        EXPECT_EQ(pauses, step.pauses) << step.what;
        EXPECT_EQ(resumes, step.resumes) << step.what;
    }

    pause.interactable = false;
    Tap(Key::Escape);
    Tap(GamepadButton::Start);
    EXPECT_EQ(pauses, 3) << "a button that cannot be pressed takes no shortcut";
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(engine.GetLog().Count("[ui]"), 0);
}

TEST_F(ButtonShortcutTest, EscBacksOutOfMenusAndTheUpperCanvasWins) {
    Button& home = AddButton(canvasObject, "HomeButton", 40, 20);
    Mark(home, ButtonShortcut::kBack);
    int& homes = Presses(home);
    Tap(Key::Escape);
    EXPECT_EQ(homes, 1) << "Esc backs where nothing pauses";

    // A pop-up on a canvas above, earlier in the scene, beside the menu's own back button.
    SceneObject& popups = engine.GetScene().CreateObject("Popups");
    popups.AddComponent<Canvas>().sortOrder = 1;
    Button& close = AddButton(popups, "CloseButton", 1000, 600);
    Mark(close, ButtonShortcut::kBack);
    int& closes = Presses(close);
    Tap(GamepadButton::B);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(homes, 1);
    popups.SetActive(false);
    Tap(GamepadButton::B);
    EXPECT_EQ(homes, 2);
}

TEST_F(ButtonShortcutTest, AnUnknownActionIsLoggedAndTakesNoKey) {
    // Set before the object is shown, as a scene file sets it.
    SceneObject& menu = canvasObject.CreateChild("menu");
    menu.SetActive(false);
    Button& quit = AddButton(menu, "QuitButton", 40, 200);
    quit.Object().AddComponent<ButtonShortcut>().action = "Quit";
    int& quits = Presses(quit);
    menu.SetActive(true);
    EXPECT_TRUE(engine.GetLog().Contains(
        "[ui] Canvas/menu/QuitButton: ButtonShortcut action \"Quit\" is neither \"Pause\" nor \"Back\""));
    Tap(Key::Escape);
    Tap(GamepadButton::B);
    Tap(GamepadButton::Start);
    EXPECT_EQ(quits, 0);
}

}  // namespace
}  // namespace furrow
