#pragma once

#include <filesystem>
#include <string>

namespace furrow {

// What the store found when it opened, for the UI to tell the player.
struct PrefsOpenReport {
    enum class Outcome {
        // The saved progress was read as it was.
        Opened,
        // There was no saved progress yet (first start).
        Created,
        // The saved progress was damaged and moved aside; the newest good backup took its place.
        RecoveredFromBackup,
        // The saved progress was damaged and moved aside; no good backup existed, so the game starts
        // from the beginning.
        StartedFresh,
        // The saved progress could not be read (nor moved aside); the game runs on defaults and does
        // not save until the file can be reached.
        Unreadable,
        // The saved progress belongs to a newer version of the game: it is kept untouched, and the game
        // runs on defaults without saving.
        NewerVersion,
    };

    Outcome outcome = Outcome::Created;
    // Where the damaged file went ("progress.db.corrupt-20261222T201530Z"); empty when nothing moved.
    std::filesystem::path movedAsideTo;
    // The backup that was restored; empty unless RecoveredFromBackup.
    std::filesystem::path restoredFrom;
    // Why the file was moved aside or could not be read, as logged.
    std::string problem;
};

}  // namespace furrow
