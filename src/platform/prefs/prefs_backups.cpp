/*
 * Keeps numbered copies of a SQLite file beside it and can put one of them back. Refresh writes
 * and checks a new copy under a temporary name before it renames the numbered files; NewestGood
 * inspects them from number 1 upwards until one passes, and RestoreFrom brings the chosen one to
 * the store's path through a staging file. The store path is the sole state, so each call looks at
 * the disk afresh.
 */
#include "platform/prefs/prefs_backups.h"

#include <sqlite3.h>

#include <memory>
#include <system_error>
#include <utility>

#include "platform/prefs/prefs_files.h"
#include "platform/prefs/prefs_schema.h"
#include "platform/prefs/sqlite_connection.h"
#include "platform/prefs/sqlite_error.h"

namespace furrow {

namespace {

struct BackupFinisher {
    void operator()(sqlite3_backup* backup) const { sqlite3_backup_finish(backup); }
};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// Copies the whole of `source` into `target` and checks the copy.
void CopyDatabase(const SqliteConnection& source, const std::filesystem::path& target) {
    {
        // The inner block closes the writing connection before the finished file is opened again
        // for the check.
        PrefsFiles::CreatePrivate(target);
        SqliteConnection copy(target, SqliteConnection::Mode::ReadWrite);
        std::unique_ptr<sqlite3_backup, BackupFinisher> backup(
            sqlite3_backup_init(copy.Handle(), "main", source.Handle(), "main"));
        if (!backup) {
            copy.Fail(sqlite3_extended_errcode(copy.Handle()), "starting a backup into");
        }
        // -1 copies all remaining pages in one step, so success is SQLITE_DONE, not SQLITE_OK,
        // which would mean that pages are left.
        const int code = sqlite3_backup_step(backup.get(), -1);
        backup.reset();
        if (code != SQLITE_DONE) {
            copy.Fail(code, "writing the backup");
        }
    }
    SqliteConnection check(target, SqliteConnection::Mode::Immutable);
    const PrefsSchema::Inspection inspection = PrefsSchema::Inspect(check);
    if (inspection.state != PrefsSchema::State::Good) {
        throw SqliteError(SQLITE_CORRUPT,
                          "checking the backup " + target.string() + ": " + inspection.problem);
    }
}

}  // namespace

PrefsBackups::PrefsBackups(std::filesystem::path store) : store_(std::move(store)) {}

std::filesystem::path PrefsBackups::Generation(int number) const {
    return WithSuffix(store_, ".backup-" + std::to_string(number));
}

void PrefsBackups::Refresh(const SqliteConnection& source) const {
    const std::filesystem::path fresh = WithSuffix(store_, ".backup-new");
    // A copy left by an interrupted run has to go first, because CreatePrivate leaves an existing
    // file as it is.
    std::filesystem::remove(fresh);
    try {
        CopyDatabase(source, fresh);
    } catch (...) {
        // The error_code overloads keep a failed cleanup from throwing in place of the error that
        // is passed on.
        std::error_code ignored;
        std::filesystem::remove(fresh, ignored);
        std::filesystem::remove(WithSuffix(fresh, "-journal"), ignored);
        throw;
    }
    // Runs from the oldest down so that no file is overwritten before it has moved: with three
    // generations, 2 replaces 3 and then 1 becomes 2. Counting upwards would put 1 over 2 and lose
    // it. Gaps in the numbers are skipped.
    for (int number = kGenerations - 1; number >= 1; --number) {
        if (std::filesystem::exists(Generation(number))) {
            std::filesystem::rename(Generation(number), Generation(number + 1));
        }
    }
    std::filesystem::rename(fresh, Generation(1));
    PrefsFiles::Sync(store_.parent_path());
}

bool PrefsBackups::AnyPresent() const {
    for (int number = 1; number <= kGenerations; ++number) {
        std::error_code error;
        if (std::filesystem::exists(Generation(number), error)) {
            return true;
        }
    }
    return false;
}

std::optional<std::filesystem::path> PrefsBackups::NewestGood(std::vector<std::string>& problems) const {
    for (int number = 1; number <= kGenerations; ++number) {
        const std::filesystem::path backup = Generation(number);
        std::error_code error;
        // A generation that does not exist is no problem worth a line, so it is passed over in
        // silence.
        if (!std::filesystem::is_regular_file(backup, error)) {
            continue;
        }
        try {
            SqliteConnection connection(backup, SqliteConnection::Mode::Immutable);
            const PrefsSchema::Inspection inspection = PrefsSchema::Inspect(connection);
            if (inspection.state == PrefsSchema::State::Good) {
                return backup;
            }
            // Inspect gives no problem text for an Empty file, hence the word put in here.
            problems.push_back(
                backup.filename().string() + ": " +
                (inspection.state == PrefsSchema::State::Empty ? "empty" : inspection.problem));
        } catch (const SqliteError& failure) {
            // A backup that cannot be opened costs just its own turn; the loop goes on to the next
            // older one.
            problems.push_back(failure.what());
        }
    }
    return std::nullopt;
}

void PrefsBackups::RestoreFrom(const std::filesystem::path& backup) const {
    const std::filesystem::path staging = WithSuffix(store_, ".restoring");
    std::filesystem::remove(staging);
    PrefsFiles::CreatePrivate(staging);
    std::filesystem::copy_file(backup, staging, std::filesystem::copy_options::overwrite_existing);
    // copy_file may carry over the mode of the backup, so the rights of others are taken away
    // again.
    PrefsFiles::MakePrivate(staging);
    // Copy and folder on the disk before the rename, so that a power loss right after it cannot
    // leave a store file whose pages never arrived.
    PrefsFiles::Sync(staging);
    PrefsFiles::Sync(store_.parent_path());
    std::filesystem::rename(staging, store_);
    PrefsFiles::Sync(store_.parent_path());
}

}  // namespace furrow
