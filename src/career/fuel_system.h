#pragma once

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class Slider;
class VehicleController;

// The refuel level's fuel point: while the tractor stands in it ("FUEL"), the fuel bar fills, and
// the level completes in the step in which the bar is full.
class FuelSystem : public Component {
public:
    static inline Ref<FuelSystem> instance;

    // 0 to 100; the slider's range must end at 100.
    Ref<Slider> fuelBar;
    // Fuel units per second of scaled time.
    float refillSpeed = 0;
    // Refuelling happens only while this is set and alive.
    Ref<VehicleController> targetVehicle;

    static void Describe(TypeBuilder<FuelSystem>& type);

protected:
    void OnCreate() override;
    void OnTriggerStay(Collider& other) override;
};

}  // namespace furrow
