#pragma once

#include <filesystem>

#include "platform/scenes/prefab_library.h"
#include "platform/scenes/scene_limits.h"

namespace furrow {

class StringTable;
class TypeRegistry;

// The checks of the scene loader without loading: what tools/scene-check runs. Scene files are
// parsed and built (detached, nothing comes to life); prefab files are built as a lone instance;
// the build list must name existing scene files. Labels must name their words by key (see
// docs/scenes.md), which the loader itself does not ask of scenes from text.
class SceneChecker {
public:
    // Keyed texts are looked up in `strings`, which the caller loads (the checker checks scenes only).
    SceneChecker(const TypeRegistry& types, const StringTable& strings, std::filesystem::path assetsFolder,
                 SceneLimits limits = {});

    // The build list, every scene it names and every prefab.
    SceneErrors CheckShipped();
    // A file or every .json file under a folder. Files in a folder named "prefabs" are prefabs,
    // files named build.json build lists, the rest scenes.
    SceneErrors Check(const std::filesystem::path& target);

    int FilesChecked() const { return filesChecked_; }

private:
    void CheckFile(const std::filesystem::path& file, SceneErrors& errors);
    void CheckScene(const std::filesystem::path& file, SceneErrors& errors);
    void CheckPrefab(const std::filesystem::path& file, SceneErrors& errors);
    void CheckBuildList(const std::filesystem::path& file, SceneErrors& errors);

    const TypeRegistry& types_;
    const StringTable& strings_;
    std::filesystem::path assetsFolder_;
    SceneLimits limits_;
    PrefabLibrary prefabs_;
    int filesChecked_ = 0;
};

}  // namespace furrow
