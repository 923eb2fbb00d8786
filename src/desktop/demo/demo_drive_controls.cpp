#include "desktop/demo/demo_drive_controls.h"

#include "platform/engine.h"
#include "platform/scenes/prefab_library.h"
#include "platform/scenes/scene_builder.h"
#include "platform/scenes/scene_parser.h"

namespace furrow {

bool DemoDriveControls::Add(Engine& engine, const std::filesystem::path& assetsFolder) {
    PrefabLibrary prefabs(assetsFolder / "prefabs");
    SceneSpec spec;
    SceneErrors errors = SceneParser().ParseScene(R"({"objects": [{"prefab": "driveControls"}]})",
                                                  "demo drive controls", spec);
    BuiltScene built;
    if (errors.empty()) {
        built = SceneBuilder(engine.Types(), prefabs).Build(spec);
        errors = built.errors;
    }
    if (!errors.empty()) {
        for (const SceneError& error : errors) {
            engine.GetLog().Error("[scene] " + error.ToString());
        }
        return false;
    }
    for (auto& object : built.objects) {
        engine.GetScene().Adopt(std::move(object));
    }
    return true;
}

}  // namespace furrow
