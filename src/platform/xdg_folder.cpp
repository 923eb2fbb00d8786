/*
 * Picks a folder by trying sources in a fixed order and stopping at the first usable one. The
 * overload that takes a variable name gathers the environment values and the account's home, then
 * leaves the choice to the overload on plain values. Neither creates the folder it names.
 */
#include "platform/xdg_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace furrow {

namespace {

constexpr std::string_view kGameFolder = "furrow";

std::string AccountHome() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    // pw_dir points into `buffer`, so the text must be copied into the returned string before the
    // buffer goes.
    return found->pw_dir;
}

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::optional<std::filesystem::path> ResolveXdgFolder(const std::optional<std::filesystem::path>& override,
                                                      const char* xdgVariable,
                                                      std::string_view homeFallback) {
    if (override) {
        return override;
    }
    std::string home(Environment("HOME"));
    if (home.empty()) {
        // An empty HOME leads here just as an unset one does.
        home = AccountHome();
    }
    return ResolveXdgFolder(std::nullopt, Environment(xdgVariable), home, homeFallback);
}

std::optional<std::filesystem::path> ResolveXdgFolder(const std::optional<std::filesystem::path>& override,
                                                      std::string_view xdgValue, std::string_view home,
                                                      std::string_view homeFallback) {
    if (override) {
        return override;
    }
    const std::filesystem::path xdg(xdgValue);
    if (!xdgValue.empty() && xdg.is_absolute()) {
        return xdg / kGameFolder;
    }
    if (!home.empty()) {
        // homeFallback must be relative: joining an absolute path with / would discard `home`.
        return std::filesystem::path(home) / homeFallback / kGameFolder;
    }
    return std::nullopt;
}

}  // namespace furrow
