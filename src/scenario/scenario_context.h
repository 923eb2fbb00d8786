#pragma once

#include <filesystem>

namespace furrow {

class PlayHarness;

// What a running script acts on.
struct ScenarioContext {
    PlayHarness& harness;
    // The folder of the script file, for files it names.
    std::filesystem::path scriptFolder;
};

}  // namespace furrow
