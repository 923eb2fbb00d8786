/*
 * Chooses the assets folder by testing candidate folders for scenes/build.json, where the first
 * match wins. A non-empty setting is returned without that test, and so is the final fallback.
 */
#include "platform/scenes/asset_folder.h"

#include <system_error>

namespace furrow {

bool AssetFolder::Holds(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / "scenes" / "build.json", error);
}

std::filesystem::path AssetFolder::Locate(const std::string& setting,
                                          const std::filesystem::path& executable) {
    if (!setting.empty()) {
        return setting;
    }
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(executable, error).parent_path();
    if (const std::filesystem::path installed = folder.parent_path() / kInstalledFolder; Holds(installed)) {
        return installed;
    }
    for (int level = 0; level <= 4 && !folder.empty(); ++level) {
        if (Holds(folder / "assets")) {
            return folder / "assets";
        }
        // A root folder is its own parent, so without this stop it would be tested again until the
        // levels run out.
        if (folder == folder.parent_path()) {
            break;
        }
        folder = folder.parent_path();
    }
    return "assets";
}

}  // namespace furrow
