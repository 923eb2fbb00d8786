#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/text/text_key.h"

namespace furrow {

class Engine;

// Every key the engine layer and the game's code ask the string table for.
std::vector<TextKey> GameTextKeys();

// Fills engine.Strings() from `assetsFolder`/strings in `language` (English when empty) and logs,
// as "[strings] file: key: message", what is wrong with the files and every key of GameTextKeys()
// and `moreKeys` that the table lacks. The game runs on whatever could be read.
void LoadGameStrings(Engine& engine, const std::filesystem::path& assetsFolder, std::string_view language,
                     std::span<const TextKey> moreKeys = {});

}  // namespace furrow
