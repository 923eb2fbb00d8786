// The four control schemes: what each stores, logs, shows and sets, at creation and on its button.
#include "settings/controls_changer.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "platform/ui/button.h"
#include "platform/vehicle/vehicle_settings.h"
#include "progress/prefs_keys.h"
#include "settings_fixture.h"

namespace furrow {
namespace {

// Shown flags in the order: steering wheel, touch buttons, left/right, joystick, gyro set, then the
// four marks (steering, touch screen, joystick, gyro).
using Shown = std::array<bool, 9>;

// The state AddChanger builds. Every row of kRows hides at least one part, so finding this value
// again proves that no scheme was applied.
constexpr Shown kAsAuthored{true, true, true, true, true, true, true, true, true};

// What one scheme must leave behind. The same rows check both ways in: calling the set operation,
// and creating a changer with the scheme already stored.
struct SchemeRow {
    const char* stored;
    // A member function pointer, called on a given changer as (changer.*row.set)().
    void (ControlsChanger::*set)();
    const char* logLine;
    Shown shown;
    ControllerType type;
};

// The texts are compared letter for letter with what the changer stores and logs, so
// "SteerigControl" has to stay as it is unless the changer's own line changes too. The touch
// buttons, second flag, are shown by both Steering and TouchScreen, so a scheme's parts are not
// exclusive to it.
const SchemeRow kRows[] = {
    {"Steering",
     &ControlsChanger::SetSteeringControls,
     "SteerigControl Enabled",
     {true, true, false, false, false, true, false, false, false},
     ControllerType::Keyboard},
    {"TouchScreen",
     &ControlsChanger::SetTouchScreenControls,
     "TouchControls Enabled",
     {false, true, true, false, false, false, true, false, false},
     ControllerType::Keyboard},
    {"JoyStick",
     &ControlsChanger::SetJoyStickControls,
     "JoystickControl Enabled",
     {false, false, false, true, false, false, false, true, false},
     ControllerType::Keyboard},
    {"Gyro",
     &ControlsChanger::SetGyroControls,
     "GyroControls Enabled",
     {false, false, false, false, true, false, false, false, true},
     ControllerType::Mobile},
};

class ControlsChangerTest : public test::SettingsFixture {
protected:
    // One object for the whole test: values written through one changer are still there when the
    // next is created.
    VehicleSettings& Settings() { return engine_.System<VehicleSettings>(); }

    // A changer whose sets and marks all start shown, as no scheme would leave them.
    ControlsChanger& AddChanger() {
        // The object is built outside the scene so that its nine references are filled before it
        // is adopted. A stored scheme is applied on adoption, without a Tick, and needs the parts
        // to be in place by then.
        auto root = std::make_unique<SceneObject>("controlsChanger");
        auto& changer = root->AddComponent<ControlsChanger>();
        for (auto field : Fields()) {
            // All the parts share one name, because the tests reach them through the fields and
            // never by path.
            changer.*field = root->CreateChild("part");
        }
        // Moving the unique_ptr hands over ownership without moving the object, so the changer
        // reference stays valid to return.
        GetScene().Adopt(std::move(root));
        return changer;
    }
    // The order must match the flags of Shown, since ShownOf pairs them by index; a swap here
    // would compare the wrong parts.
    static std::array<Ref<SceneObject> ControlsChanger::*, 9> Fields() {
        return {&ControlsChanger::steeringConttols,     &ControlsChanger::touchScreenControls,
                &ControlsChanger::leftrightControls,    &ControlsChanger::joystickControls,
                &ControlsChanger::gyroControls,         &ControlsChanger::steeringActiveImg,
                &ControlsChanger::touchScreenActiveImg, &ControlsChanger::joystickActiveImg,
                &ControlsChanger::gyroActiveImg};
    }
    static Shown ShownOf(const ControlsChanger& changer) {
        Shown shown{};
        const auto fields = Fields();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            shown[i] = (changer.*fields[i])->ActiveSelf();
        }
        return shown;
    }
};

// One changer goes through all the schemes in turn, so each must also hide what the one before it
// showed: TouchScreen has to turn off the wheel that Steering left on.
TEST_F(ControlsChangerTest, EachSchemeStoresLogsShowsItsSetAndMarkAndSetsTheVehicle) {
    ControlsChanger& changer = AddChanger();
    for (const SchemeRow& row : kRows) {
        SCOPED_TRACE(row.stored);
        GetLog().ClearCaptured();
        // Reset for each row, so that a scheme's own write, or the lack of one, can be seen.
        Settings().mobileControllerMode = MobileControllerMode::Touch;
        (changer.*row.set)();
        EXPECT_EQ(Store().GetString(PrefsKeys::Controls), row.stored);
        EXPECT_EQ(ShownOf(changer), row.shown);
        EXPECT_EQ(Settings().controllerType, row.type);
        // Only the gyro scheme writes the mobile mode.
        EXPECT_EQ(Settings().mobileControllerMode, row.type == ControllerType::Mobile
                                                       ? MobileControllerMode::Gyro
                                                       : MobileControllerMode::Touch);
        // Exactly one line per call, counted from the clear above; ASSERT keeps the reads of
        // element 0 in range.
        ASSERT_EQ(GetLog().Captured().size(), 1u);
        EXPECT_EQ(GetLog().Captured()[0].text, row.logLine);
        EXPECT_EQ(GetLog().Captured()[0].level, LogLevel::Debug);
    }
}

TEST_F(ControlsChangerTest, TheStoredSchemeIsAppliedWhenTheChangerIsCreated) {
    for (const SchemeRow& row : kRows) {
        SCOPED_TRACE(row.stored);
        Store().SetString(PrefsKeys::Controls, row.stored);
        ControlsChanger& changer = AddChanger();
        EXPECT_EQ(ControlsChanger::instance.Get(), &changer);
        EXPECT_EQ(ShownOf(changer), row.shown);
        EXPECT_EQ(Settings().controllerType, row.type);
        EXPECT_TRUE(GetLog().Contains(row.logLine));
        // The old changer is removed and a frame run before the next row, after which the static
        // instance must be empty again.
        GetScene().Destroy(changer.Object());
        Tick();
        EXPECT_FALSE(ControlsChanger::instance);
    }
}

TEST_F(ControlsChangerTest, NoStoredSchemeOrAnyOtherTextAppliesNothingAndWritesNothing) {
    // Near misses in case, a trailing space and a trailing newline: "Joystick" is not the stored
    // "JoyStick". The match is exact, with no trimming.
    const char* const unknown[] = {"steering", "JOYSTICK", "Gyro ", "Joystick", "TouchScreen\n"};
    ControlsChanger& fresh = AddChanger();
    EXPECT_FALSE(Store().HasKey(PrefsKeys::Controls));
    EXPECT_EQ(ShownOf(fresh), kAsAuthored);
    GetScene().Destroy(fresh.Object());
    Tick();

    // No scheme leaves this pair: Gyro sets Mobile with Gyro mode, and the others set Keyboard.
    // Any scheme applied by mistake would therefore change it.
    Settings().controllerType = ControllerType::Mobile;
    Settings().mobileControllerMode = MobileControllerMode::Joystick;
    for (const char* stored : unknown) {
        SCOPED_TRACE(stored);
        GetLog().ClearCaptured();
        Store().SetString(PrefsKeys::Controls, stored);
        ControlsChanger& changer = AddChanger();
        changer.ApplyStoredControls();  // as the career controller does when play starts
        EXPECT_EQ(ShownOf(changer), kAsAuthored);
        EXPECT_EQ(Store().GetString(PrefsKeys::Controls), stored);
        EXPECT_EQ(Settings().controllerType, ControllerType::Mobile);
        EXPECT_EQ(Settings().mobileControllerMode, MobileControllerMode::Joystick);
        // All four log lines end in this word, so one search rules out every scheme.
        EXPECT_FALSE(GetLog().Contains("Enabled"));
        GetScene().Destroy(changer.Object());
        Tick();
    }
}

TEST_F(ControlsChangerTest, GyroThenJoystickKeepsTheGyroModeWithKeyboardStyleInput) {
    ControlsChanger& changer = AddChanger();
    changer.SetGyroControls();
    EXPECT_TRUE(Settings().SteersFromTilt());
    changer.SetJoyStickControls();
    EXPECT_EQ(Settings().controllerType, ControllerType::Keyboard);
    // Joystick does not write the mobile mode, so Gyro's value stays behind. Steering from tilt
    // still ends, because the mode alone is not enough once the controller type is Keyboard.
    EXPECT_EQ(Settings().mobileControllerMode, MobileControllerMode::Gyro);
    EXPECT_FALSE(Settings().SteersFromTilt());
    EXPECT_EQ(Store().GetString(PrefsKeys::Controls), "JoyStick");
}

TEST_F(ControlsChangerTest, TheButtonsCallTheSetOperationsByName) {
    ControlsChanger& changer = AddChanger();
    auto& button = changer.Object().CreateChild("SetGyroControls").AddComponent<Button>();
    // The operation is named by text, so the compiler will not notice a rename; the empty error
    // list below is what shows that the name was found.
    button.AddBinding(changer.Object(), "ControlsChanger.SetGyroControls");
    EXPECT_TRUE(button.BindingErrors().empty());
    button.Press();
    EXPECT_EQ(Store().GetString(PrefsKeys::Controls), "Gyro");
}

}  // namespace
}  // namespace furrow
