#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace furrow {

// The folder for the player's saved data (progress.db, its backups, the analytics log):
// `override` when given (the --data-dir option: tests, several players on one machine), else
// $XDG_DATA_HOME/furrow, else $HOME/.local/share/furrow, else the home directory of the user's
// account entry. nullopt when there is no home to be found at all.
std::optional<std::filesystem::path> ResolveDataFolder(const std::optional<std::filesystem::path>& override);

// The same rule on given values instead of the process environment; an empty text counts as unset,
// and so does a relative XDG_DATA_HOME (the XDG rules say to ignore it).
std::optional<std::filesystem::path> ResolveDataFolder(const std::optional<std::filesystem::path>& override,
                                                       std::string_view xdgDataHome, std::string_view home);

}  // namespace furrow
