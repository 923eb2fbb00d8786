// The shipped drive controls prefab in a scene: the scheme buttons switch the sets, and each set
// drives the tractor with a finger.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/input/input_state.h"
#include "platform/scenes/scene_loader.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_raycaster.h"
#include "platform/vehicle/controls/on_screen_drive_input.h"
#include "platform/vehicle/vehicle_settings.h"
#include "progress/prefs_keys.h"
#include "settings/controls_changer.h"
#include "settings_fixture.h"
#include "setup/game_types.h"
#include "support/shipped_strings.h"

namespace furrow {
namespace {

// Loads the driveControls prefab from the assets folder and works it as a player would. Buttons
// are pressed by path and switch the visible sets through ControlsChanger, while fingers go into
// InputState and, a frame later, come out as the combined throttle, brake and steering of
// OnScreenDriveInput. Load has to run before anything is looked up or pressed, and a stored scheme
// must be written before Load to be picked up.
std::filesystem::path AssetsFolder() {
    const char* source = std::getenv("FURROW_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "assets";
}

class DriveControlsPrefabTest : public test::SettingsFixture {
protected:
    // The base class is built first, so its engine exists when the reference to the input system
    // is bound.
    DriveControlsPrefabTest() : input_(engine_.AddSystem<InputState>()) {
        RegisterGameTypes(engine_.Types());
        test::LoadShippedStrings(engine_);
        // Added after the game types and strings, so no scene can load without them. That is also
        // why loader_ is a pointer: a reference would have to be bound before this body runs.
        loader_ = &engine_.AddSystem<SceneLoader>(engine_, AssetsFolder());
    }

    // A failed ASSERT in this helper leaves only the helper; the calling test carries on.
    void Load() {
        SceneLoadHandle load = loader_->LoadSceneFromText("ControlsTest", R"({"objects": [
            {"prefab": "driveControls"}]})",
                                                          false);
        Tick();
        ASSERT_TRUE(load.Done());
        // The error list may be empty, so it is checked before front() is read.
        ASSERT_FALSE(load.Failed()) << (load.Errors().empty() ? "" : load.Errors().front().ToString());
        Tick();
    }
    // A path that finds nothing counts as not shown. A true result means that the object exists
    // and that it and all its parents are active.
    bool Shown(const char* path) {
        const SceneObject* object = engine_.GetScene().Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // The path must exist, as the found object is dereferenced unchecked.
    Vec2 Centre(const char* path) {
        return UiLayout::ScreenRectOf(*engine_.GetScene().Find(path), input_.ScreenSize()).Center();
    }
    VehicleInput Drive() { return engine_.System<OnScreenDriveInput>().Combined(); }
    void Press(const char* path) { ASSERT_TRUE(UiRaycaster::PressPath(GetScene(), path)) << path; }
    void Frame() { Tick(); }

    InputState& input_;
    SceneLoader* loader_ = nullptr;
};

TEST_F(DriveControlsPrefabTest, AFreshPlayerSeesTheWheelAndEachSchemeButtonSwitchesTheSets) {
    Load();
    // Nothing stored yet: the prefab's own choice, the wheel with its pedals, and nothing written.
    EXPECT_TRUE(Shown("driveControls/steeringConttols"));
    EXPECT_TRUE(Shown("driveControls/touchScreenControls"));
    EXPECT_FALSE(Shown("driveControls/joystickControls"));
    EXPECT_TRUE(Shown("**/steeringActiveImg"));
    EXPECT_FALSE(Store().HasKey(PrefsKeys::Controls));
    ASSERT_TRUE(ControlsChanger::instance);

    struct Case {
        const char* button;
        const char* stored;
        const char* shownSet;
        const char* mark;
    };
    // Steering comes last because the wheel is visible from the start: only after other schemes
    // have been chosen does its row show that the button brings it back.
    const Case cases[] = {
        {"**/SetTouchScreenControls", "TouchScreen", "driveControls/leftrightControls",
         "**/touchScreenActiveImg"},
        {"**/SetJoyStickControls", "JoyStick", "driveControls/joystickControls", "**/joystickActiveImg"},
        {"**/SetGyroControls", "Gyro", "driveControls/gyroControls", "**/gyroActiveImg"},
        {"**/SetSteeringControls", "Steering", "driveControls/steeringConttols", "**/steeringActiveImg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Press(c.button);
        EXPECT_EQ(Store().GetString(PrefsKeys::Controls), c.stored);
        EXPECT_TRUE(Shown(c.shownSet));
        EXPECT_TRUE(Shown(c.mark));
    }
}

TEST_F(DriveControlsPrefabTest, EverySetDrivesWithAFingerAndTheStoredSchemeComesBackWithTheScene) {
    Store().SetString(PrefsKeys::Controls, "JoyStick");
    Load();
    EXPECT_TRUE(Shown("**/joystickControls/joystick"));
    const Vec2 stick = Centre("**/joystick");
    // The finger goes down in one frame and moves in the next, so the stick sees a press before
    // the drag.
    input_.TouchDown(1, stick);
    Frame();
    input_.TouchMove(1, stick + Vec2(0, -200));
    Frame();
    EXPECT_FLOAT_EQ(Drive().throttle, 1);
    // Lifted before the scheme changes, so the stick's throttle does not run into the readings
    // that follow.
    input_.TouchUp(1);
    Frame();

    Press("**/SetGyroControls");
    EXPECT_TRUE(engine_.System<VehicleSettings>().SteersFromTilt());
    input_.TouchDown(2, Centre("**/gyroControls/brake"));
    Frame();
    EXPECT_FLOAT_EQ(Drive().brake, 1);
    input_.TouchUp(2);
    Frame();

    Press("**/SetTouchScreenControls");
    input_.TouchDown(3, Centre("**/leftrightControls/right"));
    // Two fingers at once on two different sets: the steering comes from one and the throttle from
    // the other, and both must appear in the same combined input.
    input_.TouchDown(4, Centre("**/touchScreenControls/gas"));
    Frame();
    EXPECT_FLOAT_EQ(Drive().steer, 1);
    EXPECT_FLOAT_EQ(Drive().throttle, 1);
    input_.TouchUp(3);
    input_.TouchUp(4);
    Frame();

    Press("**/SetSteeringControls");
    const Vec2 wheel = Centre("**/steeringConttols");
    input_.TouchDown(5, wheel + Vec2(0, -100));
    Frame();
    // From (0, -100) to (100, 0) about the wheel's centre is a quarter turn at a constant radius
    // of 100. The check below asks only for more than 0.4, not an exact angle.
    input_.TouchMove(5, wheel + Vec2(100, 0));
    Frame();
    EXPECT_GT(Drive().steer, 0.4f);
}

}  // namespace
}  // namespace furrow
