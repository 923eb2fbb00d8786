#pragma once

#include <filesystem>
#include <string>

namespace furrow {

// Finds the game's assets folder (the one holding scenes/build.json).
class AssetFolder {
public:
    // In order: `setting` (the --assets argument) when not empty; the installed layout,
    // `../share/furrow` beside the folder of the executable (prefix/games/furrow); an "assets"
    // folder next to the executable or up to four levels above it (a build tree inside the source
    // tree); and last "assets" in the working folder. The executable's links are followed first,
    // so a link to the installed game finds the installed assets.
    static std::filesystem::path Locate(const std::string& setting, const std::filesystem::path& executable);
    static bool Holds(const std::filesystem::path& folder);

    // Where an installed game keeps its assets, relative to the installation prefix.
    static constexpr const char* kInstalledFolder = "share/furrow";
};

}  // namespace furrow
