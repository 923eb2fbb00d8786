#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/scenes/scene_description.h"
#include "platform/scenes/scene_limits.h"

namespace furrow {

// The prefabs scenes may instantiate, by name: assets/prefabs/NAME.json, read and parsed on first
// use and kept. Safe to use from the loader's worker threads.
class PrefabLibrary {
public:
    // An empty folder: only prefabs added from text exist.
    explicit PrefabLibrary(std::filesystem::path folder = {}, SceneLimits limits = {});

    struct Entry {
        ObjectDescription description;
        // The file's own errors; a prefab with errors is never instantiated.
        SceneErrors errors;
        bool found = false;
    };

    // The prefab of that name; `found` is false when there is no such file.
    std::shared_ptr<const Entry> Find(std::string_view name);
    // A prefab from text, under that name (tests and tools); replaces a prefab of that name.
    void Add(std::string name, std::string_view text);

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    SceneLimits limits_;
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Entry>, std::less<>> entries_;
};

}  // namespace furrow
