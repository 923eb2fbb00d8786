#include "platform/services/state_folder.h"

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

std::optional<std::filesystem::path> ResolveStateFolder(
    const std::optional<std::filesystem::path>& override) {
    if (override) {
        return override;
    }
    std::string home(Environment("HOME"));
    if (home.empty()) {
        home = AccountHome();
    }
    return ResolveStateFolder(std::nullopt, Environment("XDG_STATE_HOME"), home);
}

std::optional<std::filesystem::path> ResolveStateFolder(const std::optional<std::filesystem::path>& override,
                                                        std::string_view xdgStateHome,
                                                        std::string_view home) {
    if (override) {
        return override;
    }
    const std::filesystem::path xdg(xdgStateHome);
    if (!xdgStateHome.empty() && xdg.is_absolute()) {
        return xdg / kGameFolder;
    }
    if (!home.empty()) {
        return std::filesystem::path(home) / ".local" / "state" / kGameFolder;
    }
    return std::nullopt;
}

}  // namespace furrow
