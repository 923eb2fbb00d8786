// Keyboard and controller focus: the reading order among the controls a finger could press, Enter
// and A pressing the focused one, the focus dropping with its control, and taps clearing it.
#include "platform/ui/ui_focus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_layout.h"
#include "support/ui_input_fixture.h"

namespace furrow {
namespace {

// Adds nothing of its own; the tests drive key, pad and touch input through UiInputFixture and
// then look at which control has the focus.
class UiFocusTest : public test::UiInputFixture {};

// Names of ReadingOrder, for readable failures.
std::vector<std::string> Names(const std::vector<Selectable*>& order) {
    std::vector<std::string> names;
    for (const Selectable* selectable : order) {
        names.push_back(selectable->Object().Name());
    }
    return names;
}

TEST_F(UiFocusTest, TabAndTheDPadWalkTheReadingOrderPastWhatCannotBePressedAndWrapRound) {
    // Added out of order on purpose; Cash sits a little lower than Settings but in the same row.
    AddButton(canvasObject, "Quit", 540, 560);
    AddButton(canvasObject, "Settings", 1000, 20);
    AddButton(canvasObject, "Play", 540, 300);
    // Cash starts at y 34 and Settings at 20, but they overlap in height and so form one row, read
    // from left to right. Sorting by the top edge alone would put Settings first.
    AddButton(canvasObject, "Cash", 40, 34, 200, 60);
    // From here on each button is left out of the order for a different reason: hidden, not
    // interactable, disabled, past the right edge of a 1280 wide screen, or covered.
    AddButton(canvasObject, "Shop", 540, 160).Object().SetActive(false);
    AddButton(canvasObject, "Locked", 40, 300).interactable = false;
    AddButton(canvasObject, "Off", 1000, 300).SetEnabled(false);
    AddButton(canvasObject, "Outside", 1400, 300);
    AddButton(canvasObject, "Behind", 1000, 560);
    // Added after Behind and so drawn over it. A plain image takes the touches there but is no
    // control, so it does not appear in the order itself.
    Box(canvasObject, "Cover", 980, 540, 300, 140).AddComponent<Image>();
    EXPECT_EQ(Names(UiFocus::ReadingOrder(engine.GetScene(), {1280, 720})),
              (std::vector<std::string>{"Cash", "Settings", "Play", "Quit"}));

    EXPECT_EQ(FocusedName(), "") << "nothing is focused before the player asks";
    struct Step {
        std::function<void()> press;
        const char* focused;
    };
    // Tab, down and right step forwards; Shift+Tab, up and left step backwards. The steps form one
    // walk, each starting from the focus the last one left, and they cross the end of the order
    // once in each direction.
    const Step steps[] = {
        {[this] { Tap(Key::Tab); }, "Cash"},
        {[this] { Tap(Key::Tab); }, "Settings"},
        {[this] { Tap(GamepadButton::DPadDown); }, "Play"},
        {[this] { Tap(GamepadButton::DPadRight); }, "Quit"},
        {[this] { Tap(Key::Tab); }, "Cash"},
        {[this] { ShiftTab(); }, "Quit"},
        {[this] { Tap(GamepadButton::DPadUp); }, "Play"},
        {[this] { Tap(GamepadButton::DPadLeft); }, "Settings"},
    };
    for (const Step& step : steps) {
        step.press();
        EXPECT_EQ(FocusedName(), step.focused);
    }
    // The walk ended on Settings. Hiding it and running a frame drops the focus, so the next key
    // starts from nothing.
    ui.Focused()->Object().SetActive(false);
    Frame();
    ShiftTab();
    EXPECT_EQ(FocusedName(), "Quit") << "backwards from nothing starts at the last control";
}

TEST_F(UiFocusTest, TheFocusScrollsAViewToReachEntriesOutOfSightAndLeavesAtItsEnds) {
    SceneObject& view = Box(canvasObject, "rows", 100, 100, 400, 300);
    ScrollView& scroll = view.AddComponent<ScrollView>();
    // The content is 1000 units tall in a view of 300, so most rows begin out of sight.
    scroll.content = Box(view, "content", 0, 0, 400, 1000);
    for (int row = 0; row < 10; ++row) {
        AddButton(*scroll.content, "Row" + std::to_string(row), 0, 100.0f * row, 400, 90);
    }
    AddButton(canvasObject, "Back", 540, 560);
    // Rows stand 100 apart and are 90 tall, so the first three end at 290, inside the view, while
    // Row3 starts at 300, right on the clipped edge. Only what shows is in the order.
    EXPECT_EQ(Names(UiFocus::ReadingOrder(engine.GetScene(), {1280, 720})),
              (std::vector<std::string>{"Row0", "Row1", "Row2", "Back"}));

    // Rows past the third are missing from the order above, so reaching them shows that the focus
    // scrolls the view before it leaves for Back.
    for (int row = 0; row < 10; ++row) {
        Tap(Key::Tab);
        EXPECT_EQ(FocusedName(), "Row" + std::to_string(row));
    }
    // Compares top and bottom edges only, both in screen pixels, so a row that is partly clipped
    // does not count.
    const auto wholly = [&](const char* name) {
        const ScreenRect row = UiLayout::ScreenRectOf(*engine.GetScene().Find(std::string("**/") + name), {1280, 720});
        const ScreenRect shown = UiLayout::ScreenRectOf(view, {1280, 720});
        return row.y >= shown.y && row.Bottom() <= shown.Bottom();
    };
    EXPECT_TRUE(wholly("Row9")) << "the view scrolled until the last row shows whole";
    Tap(Key::Tab);
    EXPECT_EQ(FocusedName(), "Back");
    // The view still stands at its bottom end, so stepping back enters it at the last row and not
    // at the first.
    ShiftTab();
    EXPECT_EQ(FocusedName(), "Row9");
    for (int row = 8; row >= 0; --row) {
        ShiftTab();
        EXPECT_EQ(FocusedName(), "Row" + std::to_string(row));
    }
    EXPECT_TRUE(wholly("Row0"));
    ShiftTab();
    EXPECT_EQ(FocusedName(), "Back") << "backwards past the first row wraps round";
}

TEST_F(UiFocusTest, TheTopMostCanvasComesFirst) {
    AddButton(canvasObject, "Play", 540, 100);
    SceneObject& popups = engine.GetScene().CreateObject("Popups");
    popups.AddComponent<Canvas>().sortOrder = 1;
    // Claim lies far below Play on the screen, so it can come first only because the sort order of
    // its canvas outranks position.
    AddButton(popups, "Claim", 540, 600);
    EXPECT_EQ(Names(UiFocus::ReadingOrder(engine.GetScene(), {1280, 720})),
              (std::vector<std::string>{"Claim", "Play"}));
}

TEST_F(UiFocusTest, EnterAndPadAPressTheFocusedControlOnce) {
    Button& play = AddButton(canvasObject, "Play", 540, 300);
    int& presses = Presses(play);
    // Placed below Play, so Play takes the first focus and a single Tab leads on to this toggle.
    SceneObject& switchObject = Box(canvasObject, "Music", 540, 500, 64, 34);
    Toggle& music = switchObject.AddComponent<Toggle>();

    Tap(Key::Enter);
    EXPECT_EQ(FocusedName(), "Play") << "the first Enter shows where the focus is";
    EXPECT_EQ(presses, 0);
    Tap(Key::Enter);
    EXPECT_EQ(presses, 1);
    // The key stays down over two frames, and only the first of them may press.
    input.SetKey(Key::Enter, true);
    Frame();
    Frame();
    input.SetKey(Key::Enter, false);
    Frame();
    EXPECT_EQ(presses, 2) << "a held key presses once";
    Tap(GamepadButton::A);
    EXPECT_EQ(presses, 3);

    Tap(Key::Tab);
    ASSERT_EQ(FocusedName(), "Music");
    Tap(GamepadButton::A);
    // The toggle started on, so one press turns it off. The count of Play stays at 3, which shows
    // that the press went to the focused control alone.
    EXPECT_FALSE(music.IsOn());
    EXPECT_EQ(presses, 3);
}

TEST_F(UiFocusTest, FocusDropsWhenItsControlCanNoLongerBePressed) {
    // Each change takes the focused button out of reach in another way, and what also names the
    // round's parent object.
    struct Case {
        const char* what;
        std::function<void(Button&)> change;
    };
    const Case cases[] = {
        {"hidden", [](Button& button) { button.Object().SetActive(false); }},
        {"not interactable", [](Button& button) { button.interactable = false; }},
        {"disabled", [](Button& button) { button.SetEnabled(false); }},
        {"destroyed", [this](Button& button) { engine.GetScene().Destroy(button.Object()); }},
        {"covered", [this](Button&) { Panel(canvasObject, "Popup"); }},
    };
    for (const Case& c : cases) {
        SceneObject& screen = Box(canvasObject, c.what, 0, 0, 1280, 720);
        // Held as a Ref because the destroyed case ends the button's life while the test still has
        // to ask about it.
        Ref<Button> next = AddButton(screen, "Next", 540, 300);
        int& presses = Presses(*next);
        Tap(Key::Tab);
        ASSERT_EQ(ui.Focused(), next.Get()) << c.what;
        c.change(*next);
        Frame();
        EXPECT_EQ(ui.Focused(), nullptr) << c.what;
        // Makes the control pressable again where it still lives. If the focus had lingered, the
        // Enter below would then press it and the count would show it.
        if (next && next->IsLive()) {
            next->interactable = true;
        }
        Tap(Key::Enter);
        EXPECT_EQ(presses, 0) << c.what << ": Enter never reaches a control that lost the focus";
        // Removes the round's screen together with the Popup that the covered case puts directly
        // on the canvas, so the next Tab finds only its own button.
        for (int i = 0; i < canvasObject.ChildCount(); ++i) {
            engine.GetScene().Destroy(canvasObject.Child(i));
        }
        Frame();
    }
}

TEST_F(UiFocusTest, ATapClearsTheFocusAndStillPresses) {
    Button& play = AddButton(canvasObject, "Play", 540, 300);
    Button& shop = AddButton(canvasObject, "Shop", 540, 500);
    int& shopPresses = Presses(shop);
    Tap(Key::Tab);
    ASSERT_EQ(ui.Focused(), &play);
    // The point lies on Shop while Play has the focus, so the press must come from the tap and not
    // from the focused control.
    TapScreen({640, 540});
    EXPECT_EQ(ui.Focused(), nullptr);
    EXPECT_EQ(shopPresses, 1);
    // Tapping Shop did not move the focus there, or this Tab would not land on Play.
    Tap(Key::Tab);
    EXPECT_EQ(ui.Focused(), &play) << "the next Tab starts again from the first control";
}

}  // namespace
}  // namespace furrow
