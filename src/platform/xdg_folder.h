#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace furrow {

// One of the player's XDG base folders with the game's own folder inside: `override` when given
// (the --data-dir option), else $<xdgVariable>/furrow, else $HOME/<homeFallback>/furrow, else the
// same under the home directory of the user's account entry. nullopt when no home can be found.
std::optional<std::filesystem::path> ResolveXdgFolder(const std::optional<std::filesystem::path>& override,
                                                      const char* xdgVariable, std::string_view homeFallback);

// The same rule on given values instead of the process environment; an empty text counts as unset,
// and so does a relative XDG value (the XDG rules say to ignore it).
std::optional<std::filesystem::path> ResolveXdgFolder(const std::optional<std::filesystem::path>& override,
                                                      std::string_view xdgValue, std::string_view home,
                                                      std::string_view homeFallback);

}  // namespace furrow
