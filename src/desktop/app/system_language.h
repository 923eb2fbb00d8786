#pragma once

#include <filesystem>
#include <string>

namespace furrow {

// The language the player's system asks for, when the game has its texts.
class SystemLanguage {
public:
    using Environment = char* (*)(const char*);

    // The language part of the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
    // ("de_DE.UTF-8" is "de"), when `stringsFolder` holds <language>.json; otherwise "" (English).
    static std::string Find(const std::filesystem::path& stringsFolder, Environment environment);
};

}  // namespace furrow
