// The demo farm's tractor drives on autopilot until a driving key is held, then the keyboard
// drives it through the crop field, cutting what it drives into.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "desktop/demo/demo_farm.h"
#include "desktop/demo/demo_harvester.h"
#include "platform/engine.h"
#include "platform/input/input_state.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {
namespace {

class DemoDriveTest : public ::testing::Test {
protected:
    // The engine member is declared before input, so it is already built when this initialiser
    // adds the input system to it; swapping the two declarations would break that.
    DemoDriveTest() : input(engine.AddSystem<InputState>()) {
        engine.GetLog().StartCapture();
        DemoFarmSettings settings;
        settings.cropCount = 900;
        tractor = &DemoFarm::Build(engine.GetScene(), settings);
        harvester = tractor->GetComponent<DemoHarvester>();
    }
    // Ticks 50 times for each second asked for, so Seconds(0.1) is 5 ticks and Seconds(2.5) is
    // 125. This matches game time only while Time::fixedDeltaTime is 0.02.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50); ++i) {
            engine.Tick(Time::fixedDeltaTime);
        }
    }

    Engine engine;
    InputState& input;
    SceneObject* tractor = nullptr;
    DemoHarvester* harvester = nullptr;
};

TEST_F(DemoDriveTest, TheKeyboardTakesTheWheelAndDrivesThroughTheCrops) {
    Seconds(4);
    EXPECT_TRUE(harvester->OnAutopilot());
    EXPECT_GT(harvester->CutCount(), 0) << "the autopilot cuts its row";

    input.SetKey(Key::D, true);
    input.SetKey(Key::W, true);
    Seconds(0.1);
    EXPECT_FALSE(harvester->OnAutopilot());
    EXPECT_TRUE(engine.GetLog().Contains("Tractor0: the player drives"));
    const Vec3 heading = tractor->Forward();
    Seconds(2.5);
    // For level unit vectors the y of this product is the sine of the turn, negative to the right,
    // so -0.3 asks for at least about 17 degrees. It shrinks again past 90 degrees, so a much
    // longer turn could fail.
    EXPECT_LT(glm::cross(heading, tractor->Forward()).y, -0.3f) << "D turns it right";
    input.SetKey(Key::D, false);
    const Vec3 from = tractor->Position();
    Seconds(3);
    const Vec3 driven = tractor->Position() - from;
    EXPECT_GT(glm::dot(driven, tractor->Forward()), 10.0f) << "W drives it forward";
    EXPECT_GT(tractor->Up().y, 0.99f);

    input.SetKey(Key::W, false);
    input.SetKey(Key::S, true);
    Seconds(3);
    EXPECT_LT(tractor->GetComponent<VehicleController>()->ForwardSpeed(), -1.0f) << "S brakes, then backs up";
}

}  // namespace
}  // namespace furrow
