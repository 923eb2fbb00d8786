#pragma once

#include <cstdint>

namespace furrow {

class Scene;
class SceneObject;

struct DemoFarmSettings {
    // Crop patches on the field, the tractor's row included.
    int cropCount = 5000;
    // Jitter and mix of the crops.
    std::uint32_t seed = 1;
};

// The farm the game opens until its real scenes exist: a red tractor with its autopilot on a field
// of wheat, cotton and grass under the sky, a barn, bales, fences and trees, with music, an engine
// hum and a HUD (cash, a progress bar, a fuel ring, pause, horn and a music switch). Built in code,
// one object per thing, the way a scene file would list them, so that later work can add colliders
// and a VehicleController to "Tractor0".
class DemoFarm {
public:
    static constexpr const char* kSceneName = "DemoFarm";

    // Adds everything to `scene`; returns the tractor.
    static SceneObject& Build(Scene& scene, const DemoFarmSettings& settings = {});
};

}  // namespace furrow
