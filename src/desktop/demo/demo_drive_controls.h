#pragma once

#include <filesystem>

namespace furrow {

class Engine;

// The drive controls of the play scenes (the "driveControls" prefab: wheel, touch buttons, joystick
// and tilt pedals, with the scheme buttons at the right edge) over the demo farm, so that every
// control scheme can be picked and drives the demo tractor. The engine must know the game's types.
class DemoDriveControls {
public:
    // Adds the prefab from `assetsFolder`/prefabs to the engine's scene. A prefab that cannot be
    // built is logged, error by error, and nothing is added: the demo runs on without it.
    static bool Add(Engine& engine, const std::filesystem::path& assetsFolder);
};

}  // namespace furrow
