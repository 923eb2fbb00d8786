#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/prefs/prefs_value.h"
#include "platform/prefs/sqlite_connection.h"
#include "platform/prefs/sqlite_statement.h"

namespace furrow {

// The store's single read-write connection to progress.db with its statements, prepared once.
class PrefsWriter {
public:
    // A key's new value, or nullopt for a deletion.
    using Changes = std::map<std::string, std::optional<PrefsValue>, std::less<>>;

    // What a file without a store in it (new, empty, or emptied) means.
    enum class Empty {
        // A first start: the store is created in it.
        Create,
        // The file should hold a store (backups of it exist): damage.
        IsDamage,
    };

    // Opens, checks and (for a new file) creates the store, in WAL mode with the synchronous level
    // set explicitly; a new file is made private to the player. Throws SqliteError: IsDamage() when
    // the file is not a good store of ours, NewerStoreError for a store of a newer version,
    // anything else when it cannot be reached or written.
    PrefsWriter(const std::filesystem::path& file, Empty empty);

    const SqliteConnection& Connection() const { return connection_; }
    // True when this connection made the store in an empty file.
    bool CreatedSchema() const { return createdSchema_; }

    // Commits all changes in one transaction before returning. Throws SqliteError; nothing of
    // `changes` is then written.
    void Write(const Changes& changes);
    // Moves the WAL into the database file and syncs both, so the last write survives a power
    // loss too.
    void Checkpoint();

private:
    // Before connection_: the constructor's checks set it while the statements are prepared.
    bool createdSchema_ = false;
    SqliteConnection connection_;
    SqliteStatement upsertInt_;
    SqliteStatement upsertText_;
    SqliteStatement remove_;
    SqliteStatement begin_;
    SqliteStatement commit_;
    SqliteStatement rollback_;
    SqliteStatement checkpoint_;
};

}  // namespace furrow
