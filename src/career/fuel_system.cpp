/*
 * Fills the fuel bar step by step while the trigger overlaps a fuel point, and completes the level
 * from the same handler.
 */
#include "career/fuel_system.h"

#include "career/game_manager_script.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

namespace {
constexpr float kFullTank = 100;
}

void FuelSystem::Describe(TypeBuilder<FuelSystem>& type) {
    type.Field("fuelBar", &FuelSystem::fuelBar).Required();
    type.Field("refillSpeed", &FuelSystem::refillSpeed);
    type.Field("targetVehicle", &FuelSystem::targetVehicle);
}

void FuelSystem::OnCreate() {
    instance = this;
}

void FuelSystem::OnTriggerStay(Collider& other) {
    if (!other.Object().CompareTag("FUEL")) {
        return;
    }
    // At a refillSpeed of 10 and a step of 0.02 s, each step adds 0.2.
    if (targetVehicle) {
        // Stays are heard once per fixed step, so the step's scaled time is the fixed step.
        fuelBar->SetValue(fuelBar->Value() + refillSpeed * static_cast<float>(Time::fixedDeltaTime));
    }
    GameManagerScript& manager = *GameManagerScript::instance;
    // The exact comparison relies on the slider stopping at 100; with a higher maximum, a step
    // could jump from 99.9 to 100.1. Stays repeat, so the flag prevents a second completion once
    // it is set.
    if (fuelBar->Value() == kFullTank && !manager.isLevelCompleted) {
        manager.LevelCompleted();
    }
}

}  // namespace furrow
