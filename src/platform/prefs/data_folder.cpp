/*
 * Ties the shared XDG lookup to the player's data: both overloads pass the same fallback and
 * differ in whether the caller supplies the environment's values.
 */
#include "platform/prefs/data_folder.h"

#include "platform/xdg_folder.h"

namespace furrow {

namespace {
// Relative to the home directory, and without the game's own folder name.
constexpr std::string_view kHomeFallback = ".local/share";
}

std::optional<std::filesystem::path> ResolveDataFolder(const std::optional<std::filesystem::path>& override) {
    return ResolveXdgFolder(override, "XDG_DATA_HOME", kHomeFallback);
}

std::optional<std::filesystem::path> ResolveDataFolder(const std::optional<std::filesystem::path>& override,
                                                       std::string_view xdgDataHome, std::string_view home) {
    return ResolveXdgFolder(override, xdgDataHome, home, kHomeFallback);
}

}  // namespace furrow
