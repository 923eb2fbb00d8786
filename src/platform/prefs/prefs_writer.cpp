#include "platform/prefs/prefs_writer.h"

#include <sqlite3.h>

#include "platform/prefs/newer_store_error.h"
#include "platform/prefs/prefs_files.h"
#include "platform/prefs/prefs_schema.h"
#include "platform/prefs/sqlite_error.h"

namespace furrow {

namespace {

// Made before SQLite opens it, which would create it readable by everyone.
const std::filesystem::path& Private(const std::filesystem::path& file) {
    PrefsFiles::CreatePrivate(file);
    return file;
}

// Runs before any statement is prepared: preparing on a file that is not a store would fail with a
// less useful message.
const SqliteConnection& Prepared(const SqliteConnection& connection, PrefsWriter::Empty empty,
                                 bool& created) {
    connection.SetCheckpointOnClose(false);
    const PrefsSchema::Inspection inspection = PrefsSchema::Inspect(connection);
    if (inspection.state == PrefsSchema::State::Bad) {
        throw SqliteError(SQLITE_CORRUPT, connection.File().string() + ": " + inspection.problem);
    }
    if (inspection.state == PrefsSchema::State::Newer) {
        throw NewerStoreError(connection.File().string() + ": " + inspection.problem);
    }
    if (inspection.state == PrefsSchema::State::Empty && empty == PrefsWriter::Empty::IsDamage) {
        throw SqliteError(SQLITE_CORRUPT, connection.File().string() +
                                              ": the file holds no store (empty, or cut short to nothing) "
                                              "while backups of it exist");
    }
    if (connection.IsReadOnly()) {
        throw SqliteError(SQLITE_READONLY, connection.File().string() + ": the file is read only");
    }
    connection.SetCheckpointOnClose(true);
    // Both set here rather than left to how the library was built. NORMAL in WAL mode loses no
    // committed write when the game is killed; Checkpoint adds the syncs against power loss.
    const std::string mode = connection.QueryText("PRAGMA journal_mode = WAL");
    if (mode != "wal") {
        throw SqliteError(SQLITE_READONLY,
                          connection.File().string() + ": cannot switch to WAL (" + mode + ")");
    }
    connection.Execute("PRAGMA synchronous = NORMAL");
    if (inspection.state == PrefsSchema::State::Empty) {
        PrefsSchema::Create(connection);
        created = true;
    }
    return connection;
}

}  // namespace

PrefsWriter::PrefsWriter(const std::filesystem::path& file, Empty empty)
    : connection_(Private(file), SqliteConnection::Mode::ReadWrite),
      upsertInt_(
          Prepared(connection_, empty, createdSchema_)
              .Prepare("INSERT INTO prefs (key, int_value, text_value) VALUES (?1, ?2, NULL) "
                       "ON CONFLICT (key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL")),
      upsertText_(connection_.Prepare(
          "INSERT INTO prefs (key, int_value, text_value) VALUES (?1, NULL, ?2) "
          "ON CONFLICT (key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value")),
      remove_(connection_.Prepare("DELETE FROM prefs WHERE key = ?1")),
      begin_(connection_.Prepare("BEGIN IMMEDIATE")),
      commit_(connection_.Prepare("COMMIT")),
      rollback_(connection_.Prepare("ROLLBACK")),
      checkpoint_(connection_.Prepare("PRAGMA wal_checkpoint(TRUNCATE)")) {}

void PrefsWriter::Write(const Changes& changes) {
    const bool transaction = changes.size() > 1;
    if (transaction) {
        begin_.Run();
    }
    try {
        for (const auto& [key, value] : changes) {
            if (!value) {
                remove_.Bind(1, key).Run();
            } else if (const auto* number = std::get_if<std::int32_t>(&*value)) {
                upsertInt_.Bind(1, key).Bind(2, std::int64_t{*number}).Run();
            } else {
                upsertText_.Bind(1, key).Bind(2, std::get<std::string>(*value)).Run();
            }
        }
        if (transaction) {
            commit_.Run();
        }
    } catch (const SqliteError&) {
        if (transaction && !sqlite3_get_autocommit(connection_.Handle())) {
            try {
                rollback_.Run();
            } catch (const SqliteError&) {
                // SQLite rolls back by itself when it cannot; the original failure is what counts.
            }
        }
        throw;
    }
}

void PrefsWriter::Checkpoint() {
    // One row: busy flag, WAL frames, frames moved. Busy means a reader held it back; with our
    // single connection that is another process, and the WAL stays valid either way.
    if (checkpoint_.Step()) {
        const bool busy = checkpoint_.ColumnInteger(0) != 0;
        checkpoint_.Reset();
        if (busy) {
            throw SqliteError(SQLITE_BUSY,
                              connection_.File().string() + ": checkpoint held back by another reader");
        }
    }
}

}  // namespace furrow
