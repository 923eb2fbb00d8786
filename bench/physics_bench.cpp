// One engine step of a crop field: 5,000 static trigger boxes and a tractor driving in circles
// through them with its work trigger, entering and leaving crops as it goes.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/ground_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {
namespace {

// Builds a grid of trigger boxes that count enter events into one shared counter, sets a tractor
// with a trigger box of its own among them, and times engine ticks of one fixed step each. The
// field and the tractor are handed to the scene before the first tick, and a warm-up runs before
// timing starts.
constexpr int kColumns = 100;
constexpr int kRows = 50;
constexpr float kSpacing = 1.2f;

class CropCounter : public Component {
public:
    long* entered = nullptr;

protected:
    // Dereferences without a check, so the counter must be assigned before the first tick that can
    // report an enter.
    void OnTriggerEnter(Collider&) override { ++*entered; }
};

void BuildField(Engine& engine, long& entered) {
    engine.GetScene().CreateObject("Ground").AddComponent<GroundCollider>();
    auto field = std::make_unique<SceneObject>("Field");
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            SceneObject& crop = field->CreateChild("Wheat");
            // Centres the grid near the origin: column 0 lies at (0 - 50) × 1.2 = -60 and column
            // 99 at 58.8, while rows run from -30 to 28.8. Boxes 1 wide at a spacing of 1.2 leave
            // gaps of 0.2.
            crop.SetLocalPosition(Vec3((static_cast<float>(column) - kColumns / 2.0f) * kSpacing, 0.5f,
                                       (static_cast<float>(row) - kRows / 2.0f) * kSpacing));
            auto& box = crop.AddComponent<BoxCollider>();
            box.size = Vec3(1.0f);
            box.isTrigger = true;
            crop.AddComponent<CropCounter>().entered = &entered;
        }
    }
    // The scene takes ownership of the finished tree, and the local pointer is empty afterwards.
    engine.GetScene().Adopt(std::move(field));
}

VehicleController& BuildTractor(Engine& engine) {
    auto tractor = std::make_unique<SceneObject>("Tractor");
    tractor->SetLocalPosition(Vec3(-10, 0, 10));
    auto& chassis = tractor->AddComponent<BoxCollider>();
    chassis.size = Vec3(1.8f, 1.4f, 3.6f);
    chassis.center = Vec3(0, 1.3f, 0);
    Rigidbody& body = tractor->AddComponent<Rigidbody>();
    body.mass = 3500;
    body.centerOfMass = Vec3(0, 0.7f, 0);
    auto& controller = tractor->AddComponent<VehicleController>();
    SceneObject& cutter = tractor->CreateChild("Cutter");
    // Lies beyond the chassis, whose box ends at z = -1.8.
    cutter.SetLocalPosition(Vec3(0, 0.5f, -2.4f));
    auto& work = cutter.AddComponent<BoxCollider>();
    work.size = Vec3(2.5f, 1.0f, 1.0f);
    work.isTrigger = true;
    engine.GetScene().Adopt(std::move(tractor));
    // Set once and held for the whole run. The reference outlives the move above, which passes on
    // the pointer and leaves the object in place.
    controller.SetInput({1, 0, 0.6f});
    return controller;
}

// Items per second = fixed steps per second; the time per iteration is one step with its frame.
void BM_PhysicsStepCropFieldAndDrivingTractor(benchmark::State& state) {
    Engine engine;
    engine.GetLog().Mute();
    long entered = 0;
    BuildField(engine, entered);
    VehicleController& tractor = BuildTractor(engine);
    for (int i = 0; i < 250; ++i) {
        engine.Tick(Time::fixedDeltaTime);  // up to speed and into the crops
    }
    for (auto _ : state) {
        engine.Tick(Time::fixedDeltaTime);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["crops"] = static_cast<double>(engine.System<PhysicsWorld>().ColliderCount());
    // Includes the enters of the 250 warm-up ticks, as the counter is not reset before timing.
    state.counters["enters"] = static_cast<double>(entered);
    state.counters["speed"] = tractor.ForwardSpeed();
}
BENCHMARK(BM_PhysicsStepCropFieldAndDrivingTractor)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace furrow
