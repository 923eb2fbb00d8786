#pragma once

#include <filesystem>
#include <string>

namespace furrow {

// Finds the game's assets folder (the one holding scenes/build.json).
class AssetFolder {
public:
    // In order: `setting` (the --assets argument) when not empty, an "assets" folder next to the
    // executable or up to four levels above it (a build tree inside the source tree), and last
    // "assets" in the working folder.
    static std::filesystem::path Locate(const std::string& setting, const std::filesystem::path& executable);
    static bool Holds(const std::filesystem::path& folder);
};

}  // namespace furrow
