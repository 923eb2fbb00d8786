/*
 * Picks a language from the locale variables, read through the function passed in, by cutting the
 * first usable value to its language part and looking for a matching text file.
 */
#include "desktop/app/system_language.h"

#include <system_error>

#include "platform/text/string_table.h"

namespace furrow {

std::string SystemLanguage::Find(const std::filesystem::path& stringsFolder, Environment environment) {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        std::string language(value);
        // Without any of these marks the search gives npos, and substr keeps the whole value.
        language = language.substr(0, language.find_first_of("_.@"));
        // "C" and "POSIX" name no language of ours.
        std::error_code error;
        if (StringTable::IsLanguageName(language) &&
            std::filesystem::is_regular_file(stringsFolder / (language + ".json"), error)) {
            return language;
        }
        // The first variable that is set decides alone: LC_ALL=C gives "" even when LANG is
        // "de_DE.UTF-8".
        return "";
    }
    return "";
}

}  // namespace furrow
