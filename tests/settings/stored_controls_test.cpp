// The player's controls settings in a scene: read from the store when the scene starts and put
// into the steering and the bindings, broken values falling back to the defaults, and all of it
// back to the defaults with "reset to defaults".
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/input/input_state.h"
#include "platform/scene_object.h"
#include "platform/vehicle/steering_tuning.h"
#include "settings/game_settings.h"
#include "settings_fixture.h"

namespace furrow {
namespace {

// Starts a real GameSettings component in the fixture's scene and watches what it puts into the
// two engine systems it feeds, the input bindings and the steering tuning.
class StoredControlsTest : public test::SettingsFixture {
protected:
    // InputState is added here, while SteeringTuning is only looked up in the engine. Both are in
    // place before StartScene, and the references see later changes directly.
    StoredControlsTest() : input(engine_.AddSystem<InputState>()), tuning(engine_.System<SteeringTuning>()) {}

    // The store has to be filled before this call, because the one tick is what starts the
    // component and makes it read its settings. The returned reference outlives the move into the
    // scene, since Adopt takes over the pointer and the object itself stays where it is.
    GameSettings& StartScene() {
        auto root = std::make_unique<SceneObject>("GameSettings");
        auto& settings = root->AddComponent<GameSettings>();
        GetScene().Adopt(std::move(root));
        Tick();
        return settings;
    }
    bool Logged(const std::string& text) {
        const auto& lines = GetLog().Captured();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
    }

    InputState& input;
    SteeringTuning& tuning;
};

TEST_F(StoredControlsTest, TheStoredSteeringAndBindingsApplyAtSceneStartAndResetRestoresTheDefaults) {
    // Sensitivities and dead zones are stored as whole percent: 150 becomes 1.5 and 25 becomes
    // 0.25.
    Store().SetInt("SteerSensitivityWheel", 150);
    Store().SetInt("SteerDeadZoneJoystick", 25);
    Store().SetInt("SteerDeadZoneTilt", 90);
    // The tilt centre is stored in thousandths, so -300 becomes -0.3.
    Store().SetInt("TiltCentre", -300);
    Store().SetInt("InvertSteer", 1);
    Store().SetString("KeyDrive", "T");
    Store().SetString("PadCamera", "X");

    GameSettings& settings = StartScene();
    EXPECT_FLOAT_EQ(tuning.wheel.sensitivity, 1.5f);
    EXPECT_FLOAT_EQ(tuning.joystick.deadZone, 0.25f);
    // A value out of range is replaced by the default, not clamped to the nearest limit.
    EXPECT_FLOAT_EQ(tuning.tilt.deadZone, 0) << "90 % is beyond the range";
    EXPECT_TRUE(Logged("[settings] stored SteerDeadZoneTilt 90 is out of range; using the default 0"));
    EXPECT_FLOAT_EQ(tuning.tiltCentre, -0.3f);
    EXPECT_TRUE(tuning.invertSteer);
    EXPECT_EQ(input.Actions().KeyOf(InputAction::Drive, 0), Key::T);
    EXPECT_EQ(input.Actions().PadOf(InputAction::Camera), PadControl::X);

    // Set has to reach both places: the running tuning, where 200 percent becomes 2, and the
    // store.
    settings.Set("SteerSensitivityJoystick", 200);
    EXPECT_FLOAT_EQ(tuning.joystick.sensitivity, 2) << "a change applies at once";
    EXPECT_EQ(Store().GetInt("SteerSensitivityJoystick"), 200);

    settings.ResetToDefaults();
    EXPECT_FLOAT_EQ(tuning.joystick.sensitivity, 1);
    // The default dead zone differs by control: 0.1 for the joystick, but 0 for the tilt, as seen
    // above.
    EXPECT_FLOAT_EQ(tuning.joystick.deadZone, 0.1f);
    EXPECT_FLOAT_EQ(tuning.wheel.sensitivity, 1);
    EXPECT_FLOAT_EQ(tuning.tiltCentre, 0);
    EXPECT_FALSE(tuning.invertSteer);
    EXPECT_EQ(input.Actions().KeyOf(InputAction::Drive, 0), Key::W);
    // Resetting removes the binding entries instead of storing the defaults under them.
    EXPECT_FALSE(Store().HasKey("KeyDrive"));
    EXPECT_FALSE(Store().HasKey("PadCamera"));
}

}  // namespace
}  // namespace furrow
