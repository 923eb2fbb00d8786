#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace furrow {

// The folder for what the game records about play rather than progress (the analytics log):
// `override` when given (the --data-dir option), else $XDG_STATE_HOME/furrow, else
// $HOME/.local/state/furrow, else under the home directory of the user's account entry. nullopt
// when no home can be found.
std::optional<std::filesystem::path> ResolveStateFolder(const std::optional<std::filesystem::path>& override);

// The same rule on given values; an empty or relative XDG_STATE_HOME counts as unset.
std::optional<std::filesystem::path> ResolveStateFolder(const std::optional<std::filesystem::path>& override,
                                                        std::string_view xdgStateHome, std::string_view home);

}  // namespace furrow
