#pragma once

#include <filesystem>

namespace furrow {
class Engine;
}

namespace furrow::test {

// The shipped assets folder of the source tree (FURROW_SOURCE_DIR/assets).
std::filesystem::path ShippedAssetsFolder();
// The shipped English texts in the engine's string table, as the game's set-up loads them, for
// fixtures that build their scenes in code.
void LoadShippedStrings(Engine& engine);

}  // namespace furrow::test
