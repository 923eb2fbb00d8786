/*
 * Looks prefabs up by name in a map of parsed entries, filling it from the folder on a first Find
 * or from given text in Add. One mutex guards the map, and entries are shared and const once
 * stored, so callers go on reading them without the lock.
 */
#include "platform/scenes/prefab_library.h"

#include <system_error>

#include "platform/scenes/scene_file.h"
#include "platform/scenes/scene_parser.h"

namespace furrow {

PrefabLibrary::PrefabLibrary(std::filesystem::path folder, SceneLimits limits)
    : folder_(std::move(folder)), limits_(limits) {}

std::shared_ptr<const PrefabLibrary::Entry> PrefabLibrary::Find(std::string_view name) {
    std::lock_guard lock(mutex_);
    if (auto known = entries_.find(name); known != entries_.end()) {
        return known->second;
    }
    auto entry = std::make_shared<Entry>();
    // The parser lets only plain file names through, so the file stays inside the folder.
    const std::filesystem::path file = folder_ / (std::string(name) + ".json");
    std::error_code error;
    if (!folder_.empty() && SceneParser::IsValidPrefabName(name) &&
        std::filesystem::is_regular_file(file, error)) {
        entry->found = true;
        std::string text;
        if (SceneFile::Read(file, limits_.maxFileBytes, text, entry->errors)) {
            entry->errors =
                SceneParser(limits_).ParsePrefab(text, SceneFile::DisplayName(file), entry->description);
        }
    }
    // Misses and broken files are stored too, so a file written later is not noticed under a name
    // already asked for.
    entries_.emplace(std::string(name), entry);
    return entry;
}

void PrefabLibrary::Add(std::string name, std::string_view text) {
    auto entry = std::make_shared<Entry>();
    entry->found = true;
    entry->errors = SceneParser(limits_).ParsePrefab(text, "prefabs/" + name + ".json", entry->description);
    std::lock_guard lock(mutex_);
    // Entries handed out earlier stay valid, since their holders share ownership.
    entries_[std::move(name)] = std::move(entry);
}

}  // namespace furrow
