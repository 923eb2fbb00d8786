/*
 * Finds the source tree's assets folder and loads the base language's texts from it into an
 * engine, turning each loading problem into a test failure without stopping the test.
 */
#include "support/shipped_strings.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine.h"
#include "platform/text/string_table.h"

namespace furrow::test {

std::filesystem::path ShippedAssetsFolder() {
    // Without the variable, the path is relative to the working directory.
    const char* source = std::getenv("FURROW_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "assets";
}

void LoadShippedStrings(Engine& engine) {
    SceneErrors problems;
    engine.Strings() =
        StringTable::Load(ShippedAssetsFolder() / "strings", StringTable::kBaseLanguage, problems);
    for (const SceneError& problem : problems) {
        ADD_FAILURE() << problem.ToString();
    }
}

}  // namespace furrow::test
