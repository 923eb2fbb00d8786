/*
 * Runs SystemLanguage::Find on a made-up environment and a temporary folder of language files.
 * Each case fills the shared map, and Find reads it through Lookup, so the variables of the
 * machine running the test play no part.
 */
#include "desktop/app/system_language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "support/temp_folder.h"

namespace furrow::test {
namespace {

// Shared at namespace level because Lookup is a plain function and can carry no state of its own.
std::map<std::string, std::string> environment;

// Answers like getenv: null for a missing name, otherwise a pointer into the map that holds until
// that entry changes.
char* Lookup(const char* name) {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.data();
}

TEST(SystemLanguage, TheFirstLocaleVariableSetPicksALanguageTheGameHas) {
    TempFolder strings("furrow-system-language");
    // Only these two languages exist, which is why a French locale finds none.
    for (const char* file : {"en.json", "de.json"}) {
        std::ofstream(strings / file) << "{}";
    }
    struct Case {
        std::map<std::string, std::string> variables;
        std::string language;
    };
    const Case cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "de"}}, "de"},
        {{{"LC_ALL", "de_AT@euro"}, {"LANG", "fr_FR.UTF-8"}}, "de"},
        {{{"LC_MESSAGES", "de_CH.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, "de"},
        // An empty variable counts as unset.
        {{{"LC_ALL", ""}, {"LANG", "de_DE.UTF-8"}}, "de"},
        // The first one set decides, even when the game lacks its language.
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, ""},
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LANG", "POSIX"}}, ""},
        {{{"LANG", "../de"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        environment = c.variables;
        EXPECT_EQ(SystemLanguage::Find(strings.Path(), Lookup), c.language)
            << (c.variables.empty() ? "" : c.variables.begin()->second);
    }
    environment.clear();
}

}  // namespace
}  // namespace furrow::test
