#include "platform/prefs/data_folder.h"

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
    return found->pw_dir;
}

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::optional<std::filesystem::path> ResolveDataFolder(const std::optional<std::filesystem::path>& override) {
    if (override) {
        return override;
    }
    std::string home(Environment("HOME"));
    if (home.empty()) {
        home = AccountHome();
    }
    return ResolveDataFolder(std::nullopt, Environment("XDG_DATA_HOME"), home);
}

std::optional<std::filesystem::path> ResolveDataFolder(const std::optional<std::filesystem::path>& override,
                                                       std::string_view xdgDataHome, std::string_view home) {
    if (override) {
        return override;
    }
    const std::filesystem::path xdg(xdgDataHome);
    if (!xdgDataHome.empty() && xdg.is_absolute()) {
        return xdg / kGameFolder;
    }
    if (!home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / kGameFolder;
    }
    return std::nullopt;
}

}  // namespace furrow
