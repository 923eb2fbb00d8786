#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/app_host.h"

namespace furrow {

class Engine;

// Adds the services every run of the game has, in this order: App (on `host`), AdService
// (settings from `dataFolder`/ad-network.json and the --ads* arguments; problems are logged and
// leave the defaults) and AnalyticsService (logging to `stateFolder`). The prefs store and the
// scene loader are added by their owners.
void AddGameServices(Engine& engine, const std::filesystem::path& dataFolder,
                     const std::filesystem::path& stateFolder, const std::vector<std::string>& args,
                     std::unique_ptr<AppHost> host);

}  // namespace furrow
