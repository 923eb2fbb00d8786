// The harness that scene tests and scripts share: presses through the hit test, paths that
// explain themselves, control readings and a fresh launch per harness.
#include "scenario/play_harness.h"

#include <gtest/gtest.h>

#include <functional>

#include "menus/level_manager.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"
#include "scenario/play_harness_error.h"

namespace furrow {
namespace {

class PressCounter : public Component {
public:
    int presses = 0;

    // Registers Count under the text that a button binding uses after the type's name, as in
    // \"PressCounter.Count\". Renaming either means changing the bindings too.
    static void Describe(TypeBuilder<PressCounter>& type) { type.Operation("Count", &PressCounter::Count); }

    void Count() { ++presses; }
};

// Shows `scaledDone` after one second of game time and `realDone` after one second of real time.
class TwoWaits : public Component {
public:
    // Both targets must be set before the waits end, because the routines use them without a
    // check.
    Ref<SceneObject> scaledDone;
    Ref<SceneObject> realDone;

protected:
    void OnStart() override {
        // The two routines run side by side, so neither wait delays the other and both count from
        // the same start.
        StartRoutine("WaitScaled", WaitScaled());
        StartRoutine("WaitReal", WaitReal());
    }

private:
    Routine WaitScaled() {
        // Counts game time, so it stands still while the time scale is 0; WaitRealSeconds below
        // does not.
        co_await WaitSeconds{1.0};
        scaledDone->SetActive(true);
    }
    Routine WaitReal() {
        co_await WaitRealSeconds{1.0};
        realDone->SetActive(true);
    }
};

// Notes where the finger is each frame, as an on-screen wheel or joystick would read it.
class FingerProbe : public Component {
public:
    // One entry for each frame with a touch, taken from the first touch alone, so the size tells
    // how many frames the finger was down.
    std::vector<Vec2> seen;
    int framesWithoutTouch = 0;

protected:
    void OnFrame() override {
        const std::vector<Touch>& touches = GetEngine().System<InputState>().Touches();
        if (touches.empty()) {
            ++framesWithoutTouch;
        } else {
            seen.push_back(touches.front().position);
        }
    }
};

// Returns the object and not the rect, so that the caller can go on to add a button. The offset
// counts from the centre: the default puts PlayButton at (640, 360).
SceneObject& AddRect(SceneObject& parent, std::string name, Vec2 size, Vec2 offset = {0, 0}) {
    SceneObject& object = parent.CreateChild(std::move(name));
    UiRect& rect = object.AddComponent<UiRect>();
    rect.size = size;
    rect.offset = offset;
    return object;
}

// Canvas/menuPanel/PlayButton (counts presses), a hidden button, a full-screen cover that starts
// off, two buttons of one name, and a label, a bar and a ring to read.
class PlayHarnessTest : public ::testing::Test {
protected:
    PlayHarnessTest() {
        Scene& scene = harness_.GetScene();
        counter_ = &scene.CreateObject("Game").AddComponent<PressCounter>();
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& menu = canvas.CreateChild("menuPanel");
        AddRect(menu, "PlayButton", {200, 80})
            .AddComponent<Button>()
            .AddBinding(counter_->Object(), "PressCounter.Count");
        SceneObject& hidden = AddRect(menu, "HiddenButton", {200, 80});
        hidden.AddComponent<Button>();
        hidden.SetActive(false);
        AddRect(canvas.CreateChild("Left"), "RestartButton", {100, 50}, {-400, 250}).AddComponent<Button>();
        AddRect(canvas.CreateChild("Right"), "RestartButton", {100, 50}, {400, 250}).AddComponent<Button>();
        canvas.CreateChild("Score").AddComponent<TextLabel>().text = "120";
        canvas.CreateChild("Bar").AddComponent<Slider>().SetValue(0.25f);
        Image& ring = canvas.CreateChild("Ring").AddComponent<Image>();
        ring.SetFillAmount(0.5f);
        // An image can cover what lies under it, as coverPanel does; this keeps the ring from
        // blocking presses on PlayButton.
        ring.raycastTarget = false;
        cover_ = &canvas.CreateChild("coverPanel");
        cover_->AddComponent<Image>();
        cover_->SetActive(false);
    }

    PlayHarness harness_;
    // Both pointers lead into the harness's scene and are not freed here; they hold only as long
    // as that scene does.
    PressCounter* counter_ = nullptr;
    SceneObject* cover_ = nullptr;
};

TEST_F(PlayHarnessTest, PressesOnlyWhatThePlayerCouldTouch) {
    struct Case {
        const char* path;
        bool coverShown;
        const char* reason;  // empty: pressed
    };
    const Case cases[] = {
        {"Canvas/menuPanel/PlayButton", false, ""},
        {"**/PlayButton", false, ""},
        {"**/HiddenButton", false, "Canvas/menuPanel/HiddenButton is inactive"},
        {"**/PlayButton", true, "Canvas/menuPanel/PlayButton is covered by Canvas/coverPanel"},
        {"Canvas/Score", false, "Canvas/Score is not a button or toggle"},
        {"Canvas/menuPanel/PlayButon", false,
         "no object at Canvas/menuPanel/PlayButon; closest: Canvas/menuPanel/PlayButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Set for each case, shown or not, so no case inherits the cover from the one before.
        cover_->SetActive(c.coverShown);
        // The counter is not reset between cases, so each press is judged by the difference: 1
        // when it went through, 0 when it was refused.
        const int before = counter_->presses;
        const UiPressResult result = harness_.Press(c.path);
        EXPECT_EQ(result.pressed, std::string(c.reason).empty());
        EXPECT_EQ(result.reason, c.reason);
        EXPECT_EQ(counter_->presses - before, result.pressed ? 1 : 0);
    }
}

TEST_F(PlayHarnessTest, DragsAFingerFromTheControlsCentreAndLiftsIt) {
    FingerProbe& probe = harness_.GetScene().CreateObject("Probe").AddComponent<FingerProbe>();
    harness_.Tick();
    // The tick above starts the probe and passes without a touch; clearing the count leaves only
    // the frames of the drag.
    probe.framesWithoutTouch = 0;
    harness_.Drag("**/PlayButton", {120, -40}, 0.5);
    ASSERT_FALSE(probe.seen.empty());
    EXPECT_EQ(probe.seen.front(), Vec2(640, 360)) << "the button's centre on the 1280 x 720 screen";
    EXPECT_EQ(probe.seen.back(), Vec2(760, 320));
    // Half a second is 30 frames at the harness's 60 per second. The travel ends at (640 + 120,
    // 360 - 40), the position checked above.
    EXPECT_EQ(static_cast<int>(probe.seen.size()), 1 + PlayHarness::kDragFrames + 30)
        << "down, travel, half a second held";
    EXPECT_EQ(probe.framesWithoutTouch, 1) << "lifted in the last frame";

    cover_->SetActive(true);
    try {
        // Where Press hands back a reason, Drag throws it, so a script cannot miss a drag that
        // never happened.
        harness_.Drag("**/PlayButton", {10, 0});
        FAIL() << "a covered control cannot be dragged";
    } catch (const PlayHarnessError& error) {
        EXPECT_STREQ(error.what(), "Canvas/menuPanel/PlayButton is covered by Canvas/coverPanel");
    }
}

TEST_F(PlayHarnessTest, PathsNameOneObjectOrSayWhyNot) {
    struct Case {
        const char* path;
        const char* found;  // the object's path, or empty when the path fails
        // Looked for as a part of the message, so a case may give only the piece that matters, as
        // the Lft one does with its closest match.
        const char* error;
    };
    const Case cases[] = {
        {"Canvas/Left/RestartButton", "Canvas/Left/RestartButton", ""},
        {"**/Right/RestartButton", "Canvas/Right/RestartButton", ""},
        {"**/HiddenButton", "Canvas/menuPanel/HiddenButton", ""},
        {"**/RestartButton", "",
         "**/RestartButton matches 2 objects: Canvas/Left/RestartButton, Canvas/Right/RestartButton"},
        {"**/menuPanel/PlayButon", "",
         "no object at **/menuPanel/PlayButon; closest: Canvas/menuPanel/PlayButton"},
        {"**/Scor", "", "no object at **/Scor; closest: Canvas/Score"},
        {"Canvas/Lft/RestartButton", "", "closest: Canvas/Left/RestartButton"},
        {"**/", "", "empty path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PathMatch match = harness_.Find(c.path);
        if (std::string(c.found).empty()) {
            EXPECT_EQ(match.object, nullptr);
            EXPECT_NE(match.error.find(c.error), std::string::npos) << match.error;
            // Find reports a bad path in its result, while the readers throw on the same path.
            EXPECT_THROW(harness_.IsActive(c.path), PlayHarnessError);
        } else {
            ASSERT_NE(match.object, nullptr) << match.error;
            EXPECT_EQ(match.object->Path(), c.found);
        }
    }
}

TEST_F(PlayHarnessTest, ReadsControlsAndNamesTheMissingOne) {
    EXPECT_EQ(harness_.Text("Canvas/Score"), "120");
    EXPECT_FLOAT_EQ(harness_.SliderValue("**/Bar"), 0.25f);
    EXPECT_FLOAT_EQ(harness_.FillAmount("**/Ring"), 0.5f);
    EXPECT_TRUE(harness_.IsActive("**/PlayButton"));
    // Being inactive does not hide an object from the path search; it is found and reported as
    // off.
    EXPECT_FALSE(harness_.IsActive("**/HiddenButton"));
    try {
        // The path is good here and only the component is missing, so the message names TextLabel
        // instead of suggesting a closest path.
        harness_.Text("Canvas/Bar");
        FAIL() << "a bar has no text";
    } catch (const PlayHarnessError& error) {
        EXPECT_STREQ(error.what(), "Canvas/Bar has no TextLabel");
    }
}

TEST(PlayHarnessClockTest, PausedGameTimeHoldsWhileRealTimeRunsOn) {
    PlayHarness harness;
    harness.Tick(30);
    harness.SetTimeScale(0);
    // Asks for one game second but gives up after two real ones. With the 30 frames before, real
    // time reaches 0.5 + 2 = 2.5 while game time stays at 0.5.
    EXPECT_FALSE(harness.TickSeconds(1, 2)) << "a paused game never gets one second further";
    EXPECT_DOUBLE_EQ(harness.GameSeconds(), 0.5);
    EXPECT_NEAR(harness.RealSeconds(), 2.5, 1e-9);
    harness.SetTimeScale(0.5f);
    EXPECT_TRUE(harness.TickSeconds(1));
    EXPECT_NEAR(harness.RealSeconds(), 4.5, 1e-9) << "half speed: a game second takes two real ones";
}

TEST(PlayHarnessClockTest, RealTimeWaitsRunOnInAPausedGame) {
    PlayHarness harness;
    SceneObject& root = harness.GetScene().CreateObject("Waits");
    TwoWaits& waits = root.AddComponent<TwoWaits>();
    waits.scaledDone = root.CreateChild("scaledDone");
    waits.realDone = root.CreateChild("realDone");
    waits.scaledDone->SetActive(false);
    waits.realDone->SetActive(false);
    // Lets the component start, so both waits are under way before the game is paused.
    harness.Tick();
    harness.SetTimeScale(0);
    // The extra tenth leaves room for whole frames around the one-second wait.
    harness.TickRealSeconds(1.1);
    EXPECT_TRUE(harness.IsActive("Waits/realDone"));
    EXPECT_FALSE(harness.IsActive("Waits/scaledDone"));
    harness.SetTimeScale(1);
    // The paused wait was held, not dropped: it picks up where it stopped and ends within about a
    // second of game time.
    EXPECT_TRUE(harness.TickUntil([&] { return harness.IsActive("**/scaledDone"); }, 1.1));
}

TEST(PlayHarnessLaunchTest, EachHarnessStartsFromLaunchValuesAndAnEmptyStore) {
    {
        PlayHarness first;
        first.Prefs().SetInt("TotalEarning", 500);
        *first.Statics().Find("LevelManager.levelNumber") = 7;
        // Find gives access to the variable itself, so a write through the name is seen by the C++
        // code.
        EXPECT_EQ(LevelManager::levelNumber, 7);
        first.UseFreshDataFolder();
        // Prefs is asked for again after the change of folder, so the check reads the new store.
        EXPECT_FALSE(first.Prefs().HasKey("TotalEarning"));
        EXPECT_EQ(LevelManager::levelNumber, 7) << "a fresh data folder keeps the statics";
    }
    PlayHarness second;
    // The static outlives the first harness, which left it at 7; reading 1 shows that launch
    // values were put back.
    EXPECT_EQ(LevelManager::levelNumber, 1);
    EXPECT_FALSE(second.Prefs().HasKey("TotalEarning"));
}

}  // namespace
}  // namespace furrow
