// The controls' own rules: sliders and fills stay in range, toggles and their events, the canvas
// layout from 4:3 to 21:9 and around the reserved strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "platform/ui/hide_after.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_raycaster.h"
#include "platform/ui/ui_safe_area.h"
#include "support/ui_fixture.h"

namespace furrow {
namespace {

// Adds nothing of its own; the tests build their controls under the canvas of UiFixture and move
// time on with its engine.
class ControlsTest : public test::UiFixture {};

TEST_F(ControlsTest, SliderValueIsClampedToItsRangeAndRoundedForWholeNumbers) {
    // NaN compares false with every number, so a clamp made of plain comparisons could let it
    // through. The table expects it to end at the minimum.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float minValue;
        float maxValue;
        bool wholeNumbers;
        float set;
        float expected;
    };
    // With whole numbers on 0.2 to 5.6, setting 5.6 would round to 6, which is out of range, so
    // the result is 5. Setting 0 clamps to 0.2, which would round to 0, below the range, so the
    // result is 1.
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
    // One slider serves all the cases, so each round sets both ends and the rounding before the
    // value; nothing carries over from the case before.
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
    // The fraction is taken from the clamped value, 50 of 50, and not from the 80 that was set,
    // which would give 1.6.
    EXPECT_EQ(slider.NormalizedValue(), 1);
}

TEST_F(ControlsTest, SliderReportsOnlyRealChanges) {
    Slider& slider = canvasObject.CreateChild("fuelBar").AddComponent<Slider>();
    slider.maxValue = 10;
    std::vector<float> heard;
    // Of the five calls below two are heard: the first 4, and 25 arriving as 10. The second 4
    // changes nothing, 30 clamps to the 10 already held, and the last call is silent by design
    // although the value does move to 2.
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
    // Each pair is the amount set and the amount read back. NaN counts as 0, and 1 itself is kept.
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
    // Puts the toggle in a known state before anyone listens, so the first press must turn it off.
    music.SetIsOnWithoutNotify(true);
    std::vector<bool> heard;
    music.onValueChanged.AddListener(music, [&heard](bool on) { heard.push_back(on); });

    EXPECT_TRUE(music.Press());
    EXPECT_FALSE(music.IsOn());
    EXPECT_FALSE(checkmark.ActiveSelf());
    music.SetIsOn(false);  // no change, no event
    music.SetIsOn(true);
    EXPECT_TRUE(checkmark.ActiveSelf());
    // Changes the state without telling the listener, which is why the expected list ends with
    // true although the toggle is now off.
    music.SetIsOnWithoutNotify(false);
    music.interactable = false;
    EXPECT_FALSE(music.Press());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ControlsTest, ListenerIsDroppedWithItsOwnerAndAFaultyOneDoesNotStopTheOthers) {
    Toggle& sound = canvasObject.CreateChild("SoundToggle").AddComponent<Toggle>();
    SceneObject& settings = engine.GetScene().CreateObject("AudioManager");
    // Any component can own a listener. This one serves only as the owner, and the log line below
    // names it by object and type.
    Component& owner = settings.AddComponent<Image>();
    int calls = 0;
    // The throwing listener is added first, so the counter after it rises only if the exception is
    // contained.
    sound.onValueChanged.AddListener(owner, [](bool) { throw std::runtime_error("no mixer"); });
    sound.onValueChanged.AddListener(sound, [&calls](bool) { ++calls; });
    // An event needs a real change, so this relies on a new toggle starting on.
    sound.SetIsOn(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(engine.GetLog().Contains("[engine] AudioManager:Image UI event listener: no mixer"));

    engine.GetScene().Destroy(settings);
    // After the tick the listener of the destroyed owner is gone, and only the one owned by the
    // toggle itself remains.
    engine.Tick(0.02);
    EXPECT_EQ(sound.onValueChanged.ListenerCount(), 1u);
    // The earlier fault is still in the captured log and would make the last check fail.
    engine.GetLog().ClearCaptured();
    sound.SetIsOn(true);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(engine.GetLog().Contains("no mixer"));
}

TEST_F(ControlsTest, CanvasFitsTheReferenceSizeFromFourByThreeToTwentyOneByNine) {
    SceneObject& pause = Box(canvasObject, "PauseButton", 0, 0, 100, 100);
    UiRect& corner = *pause.GetComponent<UiRect>();
    // Anchors and pivot at {1, 0} pin the top right corner, as y grows downwards. The offset of
    // -20, 20 then moves the box inwards from both edges.
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 0};
    corner.offset = {-20, 20};
    SceneObject& play = Box(canvasObject, "PlayButton", 0, 0, 200, 80);
    UiRect& centre = *play.GetComponent<UiRect>();
    centre.anchorMin = centre.anchorMax = centre.pivot = {0.5f, 0.5f};
    centre.offset = {0, 0};
    SceneObject& panel = Panel(canvasObject, "pausePanel");

    struct Case {
        Vec2 screen;
        Vec2 canvasSize;  // units: the reference size, grown along the window's longer side
    };
    // The scale is the smaller of width / 1280 and height / 720. For 800 x 600 that is 0.625
    // against 0.833, so the canvas is 1280 x 960 units; for 2560 x 1080 it is 1.5 against 2,
    // giving about 1706.7 x 720.
    const Case cases[] = {
        {{800, 600}, {1280, 960}},   {{1024, 768}, {1280, 960}},  {{1280, 1024}, {1280, 1024}},
        {{1280, 720}, {1280, 720}},  {{1920, 1080}, {1280, 720}}, {{2560, 1080}, {2560 / 1.5f, 720}},
        {{3440, 1440}, {1720, 720}}, {{320, 180}, {1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        const Vec2 screen = c.screen;
        const float scale = canvas.ScaleFor(screen);
        EXPECT_NEAR(scale, screen.x / c.canvasSize.x, 1e-4f);
        const ScreenRect root = canvas.RectFor(screen);
        EXPECT_NEAR(root.width, c.canvasSize.x, 1e-2f);
        EXPECT_NEAR(root.height, c.canvasSize.y, 1e-2f);

        const ScreenRect cornerRect = UiLayout::ScreenRectOf(pause, screen);
        // Offsets and sizes are in units and grow with the scale: at 1920 x 1080 the scale is 1.5,
        // so the right edge lies at 1890 and the box is 150 pixels wide.
        EXPECT_NEAR(cornerRect.Right(), screen.x - 20 * scale, 1e-2f);
        EXPECT_NEAR(cornerRect.y, 20 * scale, 1e-2f);
        EXPECT_NEAR(cornerRect.width, 100 * scale, 1e-2f);

        const Vec2 middle = UiLayout::ScreenRectOf(play, screen).Center();
        EXPECT_NEAR(middle.x, screen.x / 2, 1e-2f);
        EXPECT_NEAR(middle.y, screen.y / 2, 1e-2f);

        const ScreenRect full = UiLayout::ScreenRectOf(panel, screen);
        EXPECT_NEAR(full.width, screen.x, 1e-2f);
        EXPECT_NEAR(full.height, screen.y, 1e-2f);
    }
    // A window without size gets a scale of 1 and not 0, so dividing by the scale stays defined.
    EXPECT_EQ(canvas.ScaleFor({0, 0}), 1);
}

TEST_F(ControlsTest, CanvasesKeepOutOfTheReservedStripsExceptTheOneThatDrawsThere) {
    Button& brake = AddButton(canvasObject, "BrakeButton", 0, 0, 200, 100);
    UiRect& pedal = *brake.Object().GetComponent<UiRect>();
    pedal.anchorMin = pedal.anchorMax = pedal.pivot = {1, 1};
    pedal.offset = {-20, -20};
    SceneObject& overlayObject = engine.GetScene().CreateObject("AdOverlay");
    Canvas& overlay = overlayObject.AddComponent<Canvas>();
    // Lets this canvas reach into the strip while still sharing the scale of the others.
    overlay.keepOutOfReservedStrips = false;
    overlay.sortOrder = 1000;
    UiSafeArea& safeArea = engine.AddSystem<UiSafeArea>();
    safeArea.Reserve(0, 50);

    for (const Vec2 screen : {Vec2{800, 600}, Vec2{1280, 720}, Vec2{2560, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        // The reference size and the strip fit the window together, in one unit for both canvases.
        const float scale = std::min(screen.x / 1280, screen.y / 770);
        EXPECT_NEAR(canvas.ScaleFor(screen), scale, 1e-5f);
        EXPECT_NEAR(overlay.ScaleFor(screen), scale, 1e-5f);
        // At 1280 x 720 the scale is 720 / 770, about 0.935, so the strip takes about 46.8 pixels
        // and starts near 673.2. At 800 x 600 the width decides, the scale is 0.625 and the strip
        // starts at 568.75.
        const float stripTop = screen.y - 50 * scale;

        const ScreenRect root = canvas.RectFor(screen);
        EXPECT_GE(root.width, 1280 - 1e-2f);
        EXPECT_GE(root.height, 720 - 1e-2f);
        EXPECT_NEAR(root.Bottom() * scale, stripTop, 1e-2f);
        const ScreenRect pedalRect = UiLayout::ScreenRectOf(brake.Object(), screen);
        EXPECT_NEAR(pedalRect.Bottom(), stripTop - 20 * scale, 1e-2f);
        // The overlay sorts above the canvas but holds nothing to hit, so the touch still reaches
        // the pedal.
        EXPECT_EQ(UiRaycaster::HitTest(engine.GetScene(), pedalRect.Center(), screen).selectable, &brake);

        // The overlay's canvas covers the whole window, strip and all.
        EXPECT_NEAR(overlay.RectFor(screen).Bottom() * scale, screen.y, 1e-2f);
    }
    // Giving the strip back restores the full height at once, with no need to rebuild the canvas.
    safeArea.Reserve(0, 0);
    EXPECT_NEAR(canvas.RectFor({1280, 720}).Bottom(), 720, 1e-2f);
}

TEST_F(ControlsTest, HideAfterClearsAHintInRealTimeAndWaitsAnewEachShowing) {
    SceneObject& hint = Box(canvasObject, "tutorialPanel", 0, 0, 400, 80);
    hint.SetActive(false);  // as a scene holds it until it is shown
    hint.AddComponent<HideAfter>().seconds = 2;
    hint.SetActive(true);
    engine.GetTime().timeScale = 0;  // a paused game still clears its hints
    // Runs whole frames of 0.1 seconds, so 1.5 seconds become 15 frames.
    auto tickSeconds = [this](double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 10); ++frame) {
            engine.Tick(0.1);
        }
    };

    // The checks fall at 1.5 and 2.5 seconds, half a second either side of the 2 second wait, so
    // small rounding errors in the summed frames cannot change the outcome.
    tickSeconds(1.5);
    EXPECT_TRUE(hint.ActiveSelf());
    tickSeconds(1);
    EXPECT_FALSE(hint.ActiveSelf());

    hint.SetActive(true);
    // Had the time of the first showing been kept, the hint would already have gone by now.
    tickSeconds(1.5);
    EXPECT_TRUE(hint.ActiveSelf()) << "shown again, the wait starts anew";
    tickSeconds(1);
    EXPECT_FALSE(hint.ActiveSelf());
}

}  // namespace
}  // namespace furrow
