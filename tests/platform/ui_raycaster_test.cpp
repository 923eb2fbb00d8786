// What a touch reaches: the top-most control under it, never anything of a hidden panel; presses by
// object path; taps and drags through the input.
#include "platform/ui/ui_raycaster.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/input/input_state.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/slider_drag.h"
#include "platform/ui/ui_input_system.h"
#include "platform/ui/ui_layout.h"
#include "support/ui_fixture.h"

namespace furrow {
namespace {

constexpr Vec2 kScreen{1280, 720};

class RaycasterTest : public test::UiFixture {
protected:
    // Counts the presses of a button.
    int& Presses(Button& button) {
        int& count = presses_[button.Object().Name()];
        button.onClick.AddListener(button, [&count] { ++count; });
        return count;
    }
    UiHit HitAt(Vec2 point, Vec2 screen = kScreen) {
        return UiRaycaster::HitTest(engine.GetScene(), point, screen);
    }
    Selectable* SelectableAt(Vec2 point, Vec2 screen = kScreen) { return HitAt(point, screen).selectable; }
    UiPressResult Press(std::string_view path) { return UiRaycaster::PressPath(engine.GetScene(), path); }

private:
    std::map<std::string, int> presses_;
};

TEST_F(RaycasterTest, TopMostInteractableButtonUnderThePointReceivesThePress) {
    Button& below = AddButton(canvasObject, "LevelButton", 500, 300, 300, 120);
    Button& above = AddButton(canvasObject, "PlayButton", 540, 320, 200, 80);  // later sibling: drawn on top
    Button& child = AddButton(above.Object(), "Badge", 0, 0, 40, 40);          // children above their parent
    EXPECT_EQ(SelectableAt({640, 360}), &above);
    EXPECT_EQ(SelectableAt({510, 310}), &below);
    EXPECT_EQ(SelectableAt({560, 340}), &child);
    EXPECT_EQ(SelectableAt({100, 100}), nullptr);
    // Left and top edges are inside, right and bottom edges outside.
    EXPECT_EQ(SelectableAt({540, 320}), &child);
    EXPECT_EQ(SelectableAt({740, 360}), &below);

    // A canvas with a higher sort order lies above, wherever it is in the scene.
    SceneObject& popups = engine.GetScene().CreateObject("Popups");
    popups.AddComponent<Canvas>().sortOrder = 1;
    Button& ok = AddButton(popups, "OK", 600, 340, 100, 40);
    canvas.sortOrder = 2;
    EXPECT_EQ(SelectableAt({650, 360}), &above);
    canvas.sortOrder = 0;
    EXPECT_EQ(SelectableAt({650, 360}), &ok);
}

TEST_F(RaycasterTest, ControlThatTakesNoPressStillCoversWhatLiesBelow) {
    Button& below = AddButton(canvasObject, "NextButton", 540, 320);
    Button& above = AddButton(canvasObject, "LockedButton", 540, 320);
    int& belowPresses = Presses(below);

    above.interactable = false;
    EXPECT_EQ(HitAt({640, 360}).object, &above.Object());
    EXPECT_EQ(SelectableAt({640, 360}), nullptr);
    const UiPressResult covered = Press("Canvas/NextButton");
    EXPECT_FALSE(covered);
    EXPECT_EQ(covered.reason, "Canvas/NextButton is covered by Canvas/LockedButton");

    // An image that is no raycast target, and a disabled one, let touches through.
    SceneObject& locked = above.Object();
    engine.GetScene().Destroy(above);
    engine.Tick(0.02);
    Image& image = *locked.GetComponent<Image>();
    EXPECT_EQ(SelectableAt({640, 360}), nullptr);
    image.raycastTarget = false;
    EXPECT_EQ(SelectableAt({640, 360}), &below);
    image.raycastTarget = true;
    image.SetEnabled(false);
    EXPECT_TRUE(Press("Canvas/NextButton"));
    EXPECT_EQ(belowPresses, 1);
}

TEST_F(RaycasterTest, HiddenPanelBlocksNoInputAndTakesNone) {
    Button& play = AddButton(canvasObject, "PlayButton", 540, 320);
    SceneObject& pausePanel = Panel(canvasObject, "pausePanel");
    Button& resume = AddButton(pausePanel, "ResumeButton", 540, 500);
    int& playPresses = Presses(play);
    int& resumePresses = Presses(resume);
    pausePanel.SetActive(false);

    EXPECT_EQ(SelectableAt({640, 360}), &play);
    EXPECT_EQ(SelectableAt({640, 540}), nullptr);
    EXPECT_TRUE(Press("**/PlayButton"));
    const UiPressResult hidden = Press("**/pausePanel/ResumeButton");
    EXPECT_FALSE(hidden);
    EXPECT_EQ(hidden.reason, "Canvas/pausePanel/ResumeButton is inactive");
    EXPECT_EQ(resume.Press(), false);

    // Shown, the panel covers the screen: only its own buttons take touches.
    pausePanel.SetActive(true);
    EXPECT_EQ(HitAt({640, 360}).object, &pausePanel);
    EXPECT_EQ(SelectableAt({640, 360}), nullptr);
    EXPECT_FALSE(Press("**/PlayButton"));
    EXPECT_TRUE(Press("**/pausePanel/ResumeButton"));
    EXPECT_EQ(playPresses, 1);
    EXPECT_EQ(resumePresses, 1);
}

TEST_F(RaycasterTest, PressByPathExplainsWhatStoodInTheWay) {
    AddButton(canvasObject, "PauseButton", 20, 20);
    Box(canvasObject, "timeRemainingText", 300, 20, 200, 60);
    Button& offScreen = AddButton(canvasObject, "HiddenButton", 2000, 20);
    SceneObject& loose = engine.GetScene().CreateObject("Loose");
    loose.AddComponent<Button>();
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"**/QuitButton", "no object **/QuitButton"},
        {"Canvas/timeRemainingText", "Canvas/timeRemainingText is not a button or toggle"},
        {"Canvas/HiddenButton", "Canvas/HiddenButton has no area on the screen"},
        {"Loose", "Loose is on no canvas"},
    };
    for (const Case& c : cases) {
        const UiPressResult result = Press(c.path);
        EXPECT_FALSE(result) << c.path;
        EXPECT_EQ(result.reason, c.reason);
    }
    offScreen.interactable = false;
    EXPECT_EQ(Press("Canvas/HiddenButton").reason, "Canvas/HiddenButton is not interactable");
    EXPECT_TRUE(Press("Canvas/PauseButton"));
}

TEST_F(RaycasterTest, ImagesInsideAButtonPassTheirTouchesToIt) {
    Button& buy = AddButton(canvasObject, "BuyButton", 540, 320);
    Box(buy.Object(), "icon", 10, 10, 60, 60).AddComponent<Image>();
    EXPECT_EQ(HitAt({560, 340}).object->Name(), "icon");
    EXPECT_EQ(SelectableAt({560, 340}), &buy);
}

TEST_F(RaycasterTest, ScrollViewClipsItsContent) {
    SceneObject& view = Box(canvasObject, "levelList", 100, 100, 400, 300);
    ScrollView& scroll = view.AddComponent<ScrollView>();
    SceneObject& content = Box(view, "content", 0, 0, 400, 1000);
    scroll.content = content;
    Button& first = AddButton(content, "Level1", 0, 0, 400, 100);
    AddButton(content, "Level4", 0, 350, 400, 100);
    Button& last = AddButton(content, "Level10", 0, 900, 400, 100);

    EXPECT_EQ(SelectableAt({300, 150}), &first);
    EXPECT_EQ(HitAt({300, 150}).scrollView, &scroll);
    EXPECT_EQ(SelectableAt({300, 500}), nullptr);  // below the view: clipped
    EXPECT_EQ(Press("**/Level4").reason, "Canvas/levelList/content/Level4 has no area on the screen");

    // Half scrolled out of view, an entry is pressed on the half that shows.
    scroll.SetVerticalNormalizedPosition(1 - 80.0f / 700);  // Level1 spans 20 .. 120, the view 100 ..
    EXPECT_EQ(SelectableAt({300, 70}), nullptr);
    EXPECT_TRUE(Press("**/Level1"));

    scroll.SetVerticalNormalizedPosition(0);  // the bottom of the content
    EXPECT_FLOAT_EQ(scroll.Overflow(), 700);
    EXPECT_EQ(SelectableAt({300, 350}), &last);
    EXPECT_EQ(SelectableAt({300, 150}), nullptr);
}

TEST_F(RaycasterTest, TouchesFollowTheCanvasScaleOnWiderScreens) {
    // 21:9 at 2520 x 1080: 1.5 pixels per unit and a canvas 1680 units wide.
    const Vec2 wide{2520, 1080};
    Button& corner = AddButton(canvasObject, "PauseButton", 0, 0, 100, 100);
    UiRect& rect = *corner.Object().GetComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {1, 0};
    rect.offset = {-20, 20};
    const ScreenRect onScreen = UiLayout::ScreenRectOf(corner.Object(), wide);
    EXPECT_NEAR(onScreen.x, 2340, 1e-3);
    EXPECT_NEAR(onScreen.y, 30, 1e-3);
    EXPECT_NEAR(onScreen.width, 150, 1e-3);
    EXPECT_NEAR(onScreen.height, 150, 1e-3);
    EXPECT_EQ(SelectableAt({2400, 100}, wide), &corner);
    EXPECT_EQ(SelectableAt({1250, 100}, wide), nullptr);
    EXPECT_TRUE(UiRaycaster::PressPath(engine.GetScene(), "Canvas/PauseButton", wide));
}

// Taps and drags as the backend reports them.
class TouchTest : public RaycasterTest {
protected:
    TouchTest() : input(engine.AddSystem<InputState>()), ui(engine.AddSystem<UiInputSystem>(engine, input)) {}

    void Tap(Vec2 down, Vec2 up) {
        input.TouchDown(0, down);
        engine.Tick(0.02);
        input.TouchMove(0, up);
        engine.Tick(0.02);
        input.TouchUp(0);
        engine.Tick(0.02);
    }

    InputState& input;
    UiInputSystem& ui;
};

TEST_F(TouchTest, TapPressesTheButtonItWentDownAndCameUpOn) {
    Button& play = AddButton(canvasObject, "PlayButton", 540, 320);
    Button& home = AddButton(canvasObject, "HomeButton", 20, 20);
    int& playPresses = Presses(play);
    int& homePresses = Presses(home);

    input.TouchDown(0, {640, 360});
    engine.Tick(0.02);
    EXPECT_TRUE(ui.IsHeldDown(play));
    EXPECT_EQ(playPresses, 0);
    input.TouchUp(0);
    engine.Tick(0.02);
    EXPECT_EQ(playPresses, 1);
    EXPECT_FALSE(ui.IsHeldDown(play));

    Tap({640, 360}, {100, 50});  // slid off onto another button: nothing
    Tap({100, 50}, {640, 360});
    EXPECT_EQ(playPresses, 1);
    EXPECT_EQ(homePresses, 0);

    // Down and up between two frames still counts.
    input.TouchDown(3, {100, 50});
    input.TouchUp(3);
    engine.Tick(0.02);
    EXPECT_EQ(homePresses, 1);
}

TEST_F(TouchTest, DraggingAScrollViewScrollsItAndPressesNothing) {
    SceneObject& view = Box(canvasObject, "levelList", 100, 100, 400, 300);
    ScrollView& scroll = view.AddComponent<ScrollView>();
    scroll.content = Box(view, "content", 0, 0, 400, 1000);
    Button& level = AddButton(*scroll.content, "Level2", 0, 100, 400, 100);
    int& presses = Presses(level);

    // Between the entries, where nothing else takes the touch, a drag scrolls all the same.
    Tap({300, 380}, {300, 310});
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.9f);
    Tap({300, 310}, {300, 380});
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);

    Tap({300, 250}, {300, 40});  // 210 units up
    EXPECT_EQ(presses, 0);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.7f);
    Tap({300, 150}, {300, 155});  // a small wobble is still a tap
    EXPECT_EQ(presses, 0);        // Level2 has moved out from under the finger
    Tap({300, 300}, {300, 900});  // far beyond the top: clamped
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 1.0f);
    Tap({300, 250}, {300, 252});
    EXPECT_EQ(presses, 1);
}

TEST_F(TouchTest, ASliderInAScrollViewFollowsTheFingerAlongItsBarAndTheViewStaysPut) {
    SceneObject& view = Box(canvasObject, "settings", 100, 100, 600, 300);
    ScrollView& scroll = view.AddComponent<ScrollView>();
    scroll.content = Box(view, "content", 0, 0, 600, 1000);
    scroll.SetVerticalNormalizedPosition(0.5f);
    // A 200-unit bar from x 300 to 500 on the screen, in a touch area taller than the bar.
    SceneObject& area = Box(*scroll.content, "barArea", 190, 590, 220, 40);
    area.AddComponent<Image>().color = {0, 0, 0, 0};
    SceneObject& barObject = Box(area, "bar", 10, 15, 200, 10);
    Slider& bar = barObject.AddComponent<Slider>();
    bar.minValue = 0;
    bar.maxValue = 100;
    area.AddComponent<SliderDrag>().slider = bar;
    std::vector<float> values;
    bar.onValueChanged.AddListener(bar, [&values](float value) { values.push_back(value); });

    input.TouchDown(0, {350, 360});  // on the area, above the bar itself: a quarter along
    engine.Tick(0.02);
    EXPECT_FLOAT_EQ(bar.Value(), 25);
    input.TouchMove(0, {450, 420});  // along and well down: the value follows, the view does not
    engine.Tick(0.02);
    EXPECT_FLOAT_EQ(bar.Value(), 75);
    input.TouchMove(0, {900, 200});  // past the end: held at the top of the range
    engine.Tick(0.02);
    EXPECT_FLOAT_EQ(bar.Value(), 100);
    input.TouchUp(0);
    engine.Tick(0.02);
    EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 0.5f);
    EXPECT_EQ(values, (std::vector<float>{25, 75, 100}));

    // Off the area a finger leaves the slider alone and scrolls the view.
    Tap({650, 380}, {650, 310});
    EXPECT_FLOAT_EQ(bar.Value(), 100);
    EXPECT_LT(scroll.VerticalNormalizedPosition(), 0.5f);
}

}  // namespace
}  // namespace furrow
