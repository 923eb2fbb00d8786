#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/scenes/scene_error.h"

namespace furrow {

// Reading scene, prefab and build-list files.
class SceneFile {
public:
    // Reads the whole file into `text`; on failure (missing, unreadable, larger than `maxBytes`)
    // adds an error naming the file and returns false. The size is checked before reading.
    static bool Read(const std::filesystem::path& file, std::size_t maxBytes, std::string& text,
                     SceneErrors& errors);
    // The name errors show for a file: its path as given, with '/' separators.
    static std::string DisplayName(const std::filesystem::path& file);
};

}  // namespace furrow
