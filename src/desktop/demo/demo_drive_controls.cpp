/*
 * Parses a one-object scene text, builds it with the prefabs of the assets folder and moves the
 * result into the engine's scene.
 */
#include "desktop/demo/demo_drive_controls.h"

#include "platform/engine.h"
#include "platform/scenes/prefab_library.h"
#include "platform/scenes/scene_builder.h"
#include "platform/scenes/scene_parser.h"

namespace furrow {

bool DemoDriveControls::Add(Engine& engine, const std::filesystem::path& assetsFolder) {
    PrefabLibrary prefabs(assetsFolder / "prefabs");
    SceneDescription description;
    SceneErrors errors = SceneParser().ParseScene(R"({"objects": [{"prefab": "driveControls"}]})",
                                                  "demo drive controls", description);
    BuiltScene built;
    // Building needs a description that parsed without errors. Its own errors then replace the
    // empty list, so one check below covers both steps.
    if (errors.empty()) {
        built = SceneBuilder(engine.Types(), engine.Strings(), prefabs).Build(description);
        errors = built.errors;
    }
    if (!errors.empty()) {
        for (const SceneError& error : errors) {
            engine.GetLog().Error("[scene] " + error.ToString());
        }
        // Leaving before the first Adopt keeps a partly built set out of the scene; what was built
        // is destroyed with `built`.
        return false;
    }
    for (auto& object : built.objects) {
        engine.GetScene().Adopt(std::move(object));
    }
    return true;
}

}  // namespace furrow
