// The drive controls over the demo farm: a finger on an on-screen control takes the tractor off
// its autopilot and drives it.
#include "desktop/demo/demo_drive_controls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/demo/demo_farm.h"
#include "desktop/demo/demo_harvester.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/ui/ui_layout.h"
#include "platform/vehicle/vehicle_controller.h"
#include "setup/game_types.h"
#include "support/shipped_strings.h"

namespace furrow {
namespace {

TEST(DemoDriveControls, AFingerOnTheGasTakesTheTractorOffItsAutopilotAndDrivesIt) {
    Engine engine;
    engine.GetLog().Mute();
    engine.GetLog().StartCapture();
    test::LoadShippedStrings(engine);
    InputState& input = engine.AddSystem<InputState>();
    DemoFarmSettings settings;
    settings.cropCount = 400;
    SceneObject& tractor = DemoFarm::Build(engine.GetScene(), settings);
    RegisterGameTypes(engine.Types());
    const char* source = std::getenv("FURROW_SOURCE_DIR");
    ASSERT_TRUE(
        DemoDriveControls::Add(engine, std::filesystem::path(source != nullptr ? source : ".") / "assets"));
    auto seconds = [&engine](double span) {
        for (int i = 0; i < static_cast<int>(span * 50); ++i) {
            engine.Tick(Time::fixedDeltaTime);
        }
    };
    seconds(3);
    ASSERT_TRUE(tractor.GetComponent<DemoHarvester>()->OnAutopilot());

    // A fresh player gets the wheel set: its gas pedal is at the bottom right.
    SceneObject* gas = engine.GetScene().Find("**/touchScreenControls/gas");
    ASSERT_NE(gas, nullptr);
    input.TouchDown(1, UiLayout::ScreenRectOf(*gas, input.ScreenSize()).Center());
    seconds(0.1);
    EXPECT_FALSE(tractor.GetComponent<DemoHarvester>()->OnAutopilot());
    seconds(3);
    EXPECT_GT(tractor.GetComponent<VehicleController>()->ForwardSpeed(), 3.0f);
    input.TouchUp(1);
    seconds(0.1);
    EXPECT_FLOAT_EQ(tractor.GetComponent<VehicleController>()->Input().throttle, 0);
}

}  // namespace
}  // namespace furrow
