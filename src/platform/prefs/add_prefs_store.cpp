#include "platform/prefs/add_prefs_store.h"

#include "platform/engine.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/prefs_store.h"

namespace furrow {

PrefsStore& AddPrefsStore(Engine& engine, const std::optional<std::filesystem::path>& dataDir) {
    const std::optional<std::filesystem::path> folder = ResolveDataFolder(dataDir);
    PrefsStore& store =
        engine.AddSystem<PrefsStore>(folder.value_or(std::filesystem::path()), engine.GetLog());
    // Only a store that writes is where the progress is kept; otherwise "not saving" was logged.
    if (store.IsSaving()) {
        engine.GetLog().Info("[prefs] saved progress in " + store.File().string());
    }
    return store;
}

}  // namespace furrow
