// The shipped career scene played with a keyboard and a controller: Enter confirms the objective
// through the focus, Esc and Start pause and resume, B backs out of the pause panel and takes the
// completion panel's home button.
#include <gtest/gtest.h>

#include "career_scene_fixture.h"
#include "menus/level_manager.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_input_system.h"
#include "scenario/player_autopilot.h"

namespace furrow {
namespace {

// Plays level 2 of the career scene by setting input state directly, so each press takes the path
// from device state through focus to a button. Every tap advances the game by two frames, and the
// checks read the manager's flags, the active panels and the time scale afterwards. The steps form
// one chain: each panel must open or close before the next key can mean what the test expects.
class CareerKeysTest : public testing::CareerSceneFixture {
protected:
    // The argument's type picks the matching Set, so keys and controller buttons share this. The
    // frame after the release lets a second tap of the same key count as a new press.
    template <class Input>
    void Tap(Input key) {
        Set(key, true);
        harness.Tick(1);
        Set(key, false);
        harness.Tick(1);
    }
    // Gives an empty string when nothing has the focus, so a failed check prints a path instead of
    // dereferencing null.
    std::string FocusedPath() {
        const Selectable* focused = harness.GetEngine().System<UiInputSystem>().Focused();
        return focused != nullptr ? focused->Object().Path() : std::string();
    }

private:
    void Set(Key key, bool down) { harness.Input().SetKey(key, down); }
    void Set(GamepadButton button, bool down) { harness.Input().SetButton(button, down); }
};

TEST_F(CareerKeysTest, ALevelIsPlayedThroughItsPanelsWithoutTouchingTheScreen) {
    StartLevel(2);
    Tap(Key::Enter);
    EXPECT_EQ(FocusedPath(), "Canvas/objectivePanel/box/StartGamePlayOK") << "the objective covers the rest";
    Tap(Key::Enter);
    EXPECT_TRUE(Manager().isTimerOn);
    EXPECT_FALSE(harness.IsActive("Canvas/objectivePanel"));

    Tap(Key::Escape);
    EXPECT_TRUE(harness.IsActive("Canvas/pausePanel"));
    EXPECT_FLOAT_EQ(harness.TimeScale(), 0);
    Tap(Key::Escape);
    EXPECT_FALSE(harness.IsActive("Canvas/pausePanel"));
    EXPECT_FLOAT_EQ(harness.TimeScale(), 1);
    Tap(GamepadButton::Start);
    EXPECT_TRUE(Manager().isGamePaused);
    Tap(GamepadButton::B);
    EXPECT_FALSE(Manager().isGamePaused);
    Tap(GamepadButton::B);
    EXPECT_FALSE(Manager().isGamePaused) << "B takes nothing while driving";

    PlayerAutopilot autopilot(harness);
    EXPECT_EQ(autopilot.Visit("PickupSandTool", 6), 1);
    // Asserted, because Esc would act on another panel if this one were not up yet.
    ASSERT_TRUE(harness.TickUntil([&] { return harness.IsActive("Canvas/levelCompletePanel"); }, 5));
    Tap(Key::Escape);
    EXPECT_FALSE(harness.IsActive("Canvas/pausePanel")) << "the pause button lies under the panel";
    EXPECT_TRUE(harness.IsActive("Canvas/loadingPanel")) << "Esc backs out through the home button";
    // Home keeps the level number, unlike the Next button, which moves it on.
    EXPECT_EQ(LevelManager::levelNumber, 2);
}

}  // namespace
}  // namespace furrow
