// The controls' own rules: sliders and fills stay in range, toggles and their events, the canvas
// layout from 16:9 to 21:9.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/ui/hide_after.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_layout.h"
#include "support/ui_fixture.h"

namespace furrow {
namespace {

class ControlsTest : public test::UiFixture {};

TEST_F(ControlsTest, SliderValueIsClampedToItsRangeAndRoundedForWholeNumbers) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float minValue;
        float maxValue;
        bool wholeNumbers;
        float set;
        float expected;
    };
    const Case cases[] = {
        {0, 100, false, 45.5f, 45.5f}, {0, 100, false, 112, 100},  // the direct loading bar's progress × 112
        {0, 100, false, -3, 0},        {0, 100, false, kNaN, 0},
        {0, 100, true, 44.5f, 45},  // halves round away from zero
        {0, 100, true, 44.4f, 44},     {0, 100, true, 100.8f, 100},
        {0.2f, 5.6f, true, 5.6f, 5},                            // rounding stays inside the range
        {0.2f, 5.6f, true, 0, 1},      {10, 0, false, 12, 10},  // a range given upside down still clamps
        {3, 3, false, 7, 3},
    };
    Slider& slider = canvasObject.CreateChild("loadingBar").AddComponent<Slider>();
    for (const Case& c : cases) {
        slider.minValue = c.minValue;
        slider.maxValue = c.maxValue;
        slider.wholeNumbers = c.wholeNumbers;
        slider.SetValue(c.set);
        EXPECT_EQ(slider.Value(), c.expected) << c.minValue << ".." << c.maxValue << " set " << c.set;
    }

    // A range changed afterwards is applied on reading.
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.wholeNumbers = false;
    slider.SetValue(80);
    slider.maxValue = 50;
    EXPECT_EQ(slider.Value(), 50);
    EXPECT_EQ(slider.NormalizedValue(), 1);
}

TEST_F(ControlsTest, SliderReportsOnlyRealChanges) {
    Slider& slider = canvasObject.CreateChild("fuelBar").AddComponent<Slider>();
    slider.maxValue = 10;
    std::vector<float> heard;
    slider.onValueChanged.AddListener(slider, [&heard](float value) { heard.push_back(value); });
    slider.SetValue(4);
    slider.SetValue(4);
    slider.SetValue(25);
    slider.SetValue(30);  // still 10 after clamping
    slider.SetValueWithoutNotify(2);
    EXPECT_EQ(heard, (std::vector<float>{4, 10}));
    EXPECT_EQ(slider.Value(), 2);
}

TEST_F(ControlsTest, ImageFillAmountStaysBetweenZeroAndOne) {
    Image& fill = canvasObject.CreateChild("ParkingImage").AddComponent<Image>();
    const float cases[][2] = {{0.3f, 0.3f}, {1.5f, 1}, {-1, 0}, {std::nanf(""), 0}, {1, 1}};
    for (const auto& [set, expected] : cases) {
        fill.SetFillAmount(set);
        EXPECT_EQ(fill.FillAmount(), expected) << set;
    }
}

TEST_F(ControlsTest, TogglePressFlipsItAndTellsItsListeners) {
    Toggle& music = Box(canvasObject, "MusicToggle", 0, 0, 80, 80).AddComponent<Toggle>();
    SceneObject& checkmark = music.Object().CreateChild("checkmark");
    music.checkmark = checkmark;
    music.SetIsOnWithoutNotify(true);
    std::vector<bool> heard;
    music.onValueChanged.AddListener(music, [&heard](bool on) { heard.push_back(on); });

    EXPECT_TRUE(music.Press());
    EXPECT_FALSE(music.IsOn());
    EXPECT_FALSE(checkmark.ActiveSelf());
    music.SetIsOn(false);  // no change, no event
    music.SetIsOn(true);
    EXPECT_TRUE(checkmark.ActiveSelf());
    music.SetIsOnWithoutNotify(false);
    music.interactable = false;
    EXPECT_FALSE(music.Press());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ControlsTest, ListenerIsDroppedWithItsOwnerAndAFaultyOneDoesNotStopTheOthers) {
    Toggle& sound = canvasObject.CreateChild("SoundToggle").AddComponent<Toggle>();
    SceneObject& settings = engine.GetScene().CreateObject("AudioManager");
    Component& owner = settings.AddComponent<Image>();
    int calls = 0;
    sound.onValueChanged.AddListener(owner, [](bool) { throw std::runtime_error("no mixer"); });
    sound.onValueChanged.AddListener(sound, [&calls](bool) { ++calls; });
    sound.SetIsOn(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(engine.GetLog().Contains("[engine] AudioManager:Image UI event listener: no mixer"));

    engine.GetScene().Destroy(settings);
    engine.Tick(0.02);
    EXPECT_EQ(sound.onValueChanged.ListenerCount(), 1u);
    engine.GetLog().ClearCaptured();
    sound.SetIsOn(true);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(engine.GetLog().Contains("no mixer"));
}

TEST_F(ControlsTest, LayoutKeepsEdgesAndCentreFromSixteenByNineToTwentyOneByNine) {
    SceneObject& pause = Box(canvasObject, "PauseButton", 0, 0, 100, 100);
    UiRect& corner = *pause.GetComponent<UiRect>();
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 0};
    corner.offset = {-20, 20};
    SceneObject& play = Box(canvasObject, "PlayButton", 0, 0, 200, 80);
    UiRect& centre = *play.GetComponent<UiRect>();
    centre.anchorMin = centre.anchorMax = centre.pivot = {0.5f, 0.5f};
    centre.offset = {0, 0};
    SceneObject& panel = Panel(canvasObject, "pausePanel");

    const Vec2 screens[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {2520, 1080}, {3200, 1440}};
    for (const Vec2 screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        const float scale = screen.y / 720;  // the canvas follows the window's height
        EXPECT_NEAR(canvas.ScaleFor(screen), scale, 1e-4f);
        EXPECT_NEAR(canvas.SizeFor(screen).y, 720, 1e-2f);

        const ScreenRect corner = UiLayout::ScreenRectOf(pause, screen);
        EXPECT_NEAR(corner.Right(), screen.x - 20 * scale, 1e-2f);
        EXPECT_NEAR(corner.y, 20 * scale, 1e-2f);
        EXPECT_NEAR(corner.width, 100 * scale, 1e-2f);

        const Vec2 middle = UiLayout::ScreenRectOf(play, screen).Center();
        EXPECT_NEAR(middle.x, screen.x / 2, 1e-2f);
        EXPECT_NEAR(middle.y, screen.y / 2, 1e-2f);

        const ScreenRect full = UiLayout::ScreenRectOf(panel, screen);
        EXPECT_NEAR(full.width, screen.x, 1e-2f);
        EXPECT_NEAR(full.height, screen.y, 1e-2f);
    }
}

TEST_F(ControlsTest, CanvasCanFollowTheWidthOrBlendBothAxes) {
    canvas.matchHeight = 0;
    EXPECT_NEAR(canvas.ScaleFor({2520, 1080}), 2520.0f / 1280, 1e-4f);
    canvas.matchHeight = 0.5f;
    EXPECT_NEAR(canvas.ScaleFor({2560, 360}), 1, 1e-4f);  // twice as wide, half as high
    EXPECT_EQ(canvas.ScaleFor({0, 0}), 1);
}

TEST_F(ControlsTest, HideAfterClearsAHintInRealTimeAndWaitsAnewEachShowing) {
    SceneObject& hint = Box(canvasObject, "tutorialPanel", 0, 0, 400, 80);
    hint.SetActive(false);  // as a scene holds it until it is shown
    hint.AddComponent<HideAfter>().seconds = 2;
    hint.SetActive(true);
    engine.GetTime().timeScale = 0;  // a paused game still clears its hints
    auto tickSeconds = [this](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 10); ++frame) {
            engine.Tick(0.1);
        }
    };

    tickSeconds(1.5);
    EXPECT_TRUE(hint.ActiveSelf());
    tickSeconds(1);
    EXPECT_FALSE(hint.ActiveSelf());

    hint.SetActive(true);
    tickSeconds(1.5);
    EXPECT_TRUE(hint.ActiveSelf()) << "shown again, the wait starts anew";
    tickSeconds(1);
    EXPECT_FALSE(hint.ActiveSelf());
}

}  // namespace
}  // namespace furrow
