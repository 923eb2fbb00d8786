/*
 * Finds the state folder by giving the shared XDG resolver this folder's variable, or its value,
 * and the fallback below the home directory. Both overloads use the same fallback, so they cannot
 * drift apart.
 */
#include "platform/services/state_folder.h"

#include "platform/xdg_folder.h"

namespace furrow {

namespace {
constexpr std::string_view kHomeFallback = ".local/state";
}

std::optional<std::filesystem::path> ResolveStateFolder(
    const std::optional<std::filesystem::path>& override) {
    return ResolveXdgFolder(override, "XDG_STATE_HOME", kHomeFallback);
}

std::optional<std::filesystem::path> ResolveStateFolder(const std::optional<std::filesystem::path>& override,
                                                        std::string_view xdgStateHome,
                                                        std::string_view home) {
    return ResolveXdgFolder(override, xdgStateHome, home, kHomeFallback);
}

}  // namespace furrow
