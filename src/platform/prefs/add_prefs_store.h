#pragma once

#include <filesystem>
#include <optional>

namespace furrow {

class Engine;
class PrefsStore;

// Opens the player's saved progress and adds it to `engine` as a system, so that components reach
// it with GetEngine().System<PrefsStore>() and it saves on every application pause. `dataDir` is
// the --data-dir option (nullopt: the player's data folder, see ResolveDataFolder). Logs where the
// progress lives; a store that cannot be opened still comes back, running on memory.
PrefsStore& AddPrefsStore(Engine& engine, const std::optional<std::filesystem::path>& dataDir);

}  // namespace furrow
