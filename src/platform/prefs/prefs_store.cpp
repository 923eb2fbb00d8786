/*
 * Answers reads from a cache in memory and passes changes on to a SQLite file. Write puts a change
 * into cache_ and pending_, and Flush sends pending_ to the file, at once or when the outermost
 * batch ends; while the file is out of reach pending_ keeps the changes for the next try. Open
 * runs in the constructor and chooses between normal use, recovery from a backup and playing
 * without saving. Save adds a checkpoint and a new backup, and a sandbox confines its writes to
 * the cache.
 */
#include "platform/prefs/prefs_store.h"

#include <ctime>
#include <system_error>
#include <utility>

#include "platform/log.h"
#include "platform/prefs/newer_store_error.h"
#include "platform/prefs/prefs_files.h"
#include "platform/prefs/sqlite_connection.h"
#include "platform/prefs/sqlite_error.h"

namespace furrow {

namespace {

constexpr std::string_view kPrefix = "[prefs] ";

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// "20261222T201530Z": sortable, and free of characters that file systems or shells mind.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The stamp takes 16 characters and its terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string Quoted(std::string_view key) {
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about "\"" + std::string.
    std::string quoted(1, '"');
    quoted += key;
    quoted += '"';
    return quoted;
}

}  // namespace

// Members are initialised in the order of their declaration, so the class has to declare folder_
// before file_ and file_ before backups_. An empty folder leaves file_ a bare relative name, which
// is why Open and Flush return early on it.
PrefsStore::PrefsStore(std::filesystem::path folder, Log& log)
    : folder_(std::move(folder)), file_(folder_ / kFileName), log_(log), backups_(file_) {
    Open();
}

PrefsStore::~PrefsStore() {
    // Without a change since the last good Save there is no reason to rotate the backups again.
    if (changedSinceSave_) {
        try {
            Save();
        } catch (...) {
            // A destructor cannot report more than Save already logged.
        }
    }
}

bool PrefsStore::HasKey(std::string_view key) const {
    return cache_.find(key) != cache_.end();
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto found = cache_.find(key);
    if (found == cache_.end()) {
        return defaultValue;
    }
    if (const auto* value = std::get_if<std::int32_t>(&found->second)) {
        return *value;
    }
    // A value of the other type stays in the cache untouched; the caller gets the default as if
    // the key were absent.
    WarnOnce(key, Quoted(key) + " holds a text; GetInt returns the default");
    return defaultValue;
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    const auto found = cache_.find(key);
    if (found != cache_.end() && !std::holds_alternative<std::int32_t>(found->second)) {
        log_.Warning(std::string(kPrefix) + Quoted(key) + " held a text; replaced by the integer " +
                     std::to_string(value));
    }
    Write(key, PrefsValue(value));
}

std::string PrefsStore::GetString(std::string_view key) const {
    const auto found = cache_.find(key);
    if (found == cache_.end()) {
        return {};
    }
    if (const auto* value = std::get_if<std::string>(&found->second)) {
        return *value;
    }
    WarnOnce(key, Quoted(key) + " holds an integer; GetString returns \"\"");
    return {};
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    const auto found = cache_.find(key);
    if (found != cache_.end() && !std::holds_alternative<std::string>(found->second)) {
        log_.Warning(std::string(kPrefix) + Quoted(key) + " held an integer; replaced by a text");
    }
    Write(key, PrefsValue(std::string(value)));
}

void PrefsStore::BeginSandbox() {
    // A second call inside a sandbox takes no new copy, so the first one stays the state that
    // EndSandbox goes back to.
    if (!InSandbox()) {
        beforeSandbox_ = cache_;
    }
}

void PrefsStore::EndSandbox() {
    if (InSandbox()) {
        cache_ = std::move(*beforeSandbox_);
        beforeSandbox_.reset();
    }
}

void PrefsStore::DeleteKey(std::string_view key) {
    if (!HasKey(key)) {
        return;
    }
    // nullopt takes the key out of cache_ and stays in pending_ as the mark of a deletion.
    Write(key, std::nullopt);
}

bool PrefsStore::Save() {
    // The file may be within reach again, so Flush gets a chance to reconnect and write what is
    // pending before Save gives up.
    if (!IsSaving()) {
        Flush();
    }
    if (!IsSaving()) {
        log_.Warning(std::string(kPrefix) + "Save: " + file_.string() +
                     " cannot be written; changes kept in memory");
        return false;
    }
    try {
        writer_->Checkpoint();
        backups_.Refresh(writer_->Connection());
        // Reached after both the checkpoint and the backup went through; if either throws, the
        // flag stays set and the destructor tries once more.
        changedSinceSave_ = false;
        return true;
    } catch (const SqliteError& error) {
        log_.Warning(std::string(kPrefix) + "Save: " + error.what());
    } catch (const std::filesystem::filesystem_error& error) {
        log_.Warning(std::string(kPrefix) + "Save: " + error.what());
    }
    return false;
}

void PrefsStore::AppPause(bool paused) {
    if (paused) {
        Save();
    }
}

std::optional<PrefsStore::ConnectionSettings> PrefsStore::Settings() const {
    if (!writer_) {
        return std::nullopt;
    }
    const SqliteConnection& connection = writer_->Connection();
    // Asks the open connection, so the answer is what SQLite really uses.
    return ConnectionSettings{connection.QueryText("PRAGMA journal_mode"),
                              static_cast<int>(connection.QueryInteger("PRAGMA synchronous"))};
}

void PrefsStore::BeginBatch() {
    // The outermost batch alone takes the snapshot. pending_ need not be empty here: it may hold
    // changes from before the batch that could not be written yet, and an undo must not lose them.
    if (batchDepth_++ == 0) {
        pendingBeforeBatch_ = pending_;
    }
}

void PrefsStore::EndBatch(bool keep) {
    if (--batchDepth_ > 0) {
        return;
    }
    if (!keep) {
        // beforeBatch_ has the value each key had before its first change in the batch, or nullopt
        // if it was absent. A key at 5 that was set to 7 and then 9 goes back to 5; a key first
        // written in the batch is erased.
        for (auto& [key, value] : beforeBatch_) {
            if (value) {
                cache_.insert_or_assign(key, std::move(*value));
            } else {
                cache_.erase(key);
            }
        }
        pending_ = std::move(pendingBeforeBatch_);
        log_.Warning(std::string(kPrefix) + "a change of " + std::to_string(beforeBatch_.size()) +
                     " keys was interrupted by a fault; none of it was kept");
    }
    beforeBatch_.clear();
    pendingBeforeBatch_.clear();
    // Also runs after an undo, for changes that were pending before the batch. batchDepth_ is 0 by
    // now, so Flush does not turn back.
    Flush();
}

void PrefsStore::Open() {
    if (folder_.empty()) {
        NoteNotSaving("there is no data folder (neither HOME nor XDG_DATA_HOME is set)");
        return;
    }
    std::error_code ignored;
    // A folder that cannot be made shows up as a file that cannot be opened, just below.
    std::filesystem::create_directories(folder_, ignored);
    PrefsFiles::MakePrivateFolder(folder_);
    // Asked before connecting, because that may create the file, and the branches below need to
    // know whether there was one.
    const bool existed = std::filesystem::exists(file_, ignored);
    // Files of earlier versions were made with the umask's mode.
    for (const std::string_view suffix : {"", "-wal", "-shm"}) {
        // The empty suffix stands for the database file itself.
        PrefsFiles::MakePrivate(WithSuffix(file_, suffix));
    }
    for (int generation = 1; generation <= PrefsBackups::kGenerations; ++generation) {
        PrefsFiles::MakePrivate(backups_.Generation(generation));
    }
    try {
        // SQLite never leaves a store without its table, so an empty file next to backups is what
        // an interrupted copy or sync leaves behind: damage, not a first start.
        ConnectWriter(existed && backups_.AnyPresent() ? PrefsWriter::Empty::IsDamage
                                                       : PrefsWriter::Empty::Create);
        report_.outcome =
            writer_->CreatedSchema() ? PrefsOpenReport::Outcome::Created : PrefsOpenReport::Outcome::Opened;
    } catch (const NewerStoreError& error) {
        // NewerStoreError is a SqliteError, so its handler has to come before the general one.
        report_.outcome = PrefsOpenReport::Outcome::NewerVersion;
        report_.problem = error.what();
        NoteNotSaving(error.what(), error.IsDiskFull());
    } catch (const SqliteError& error) {
        if (error.IsDamage()) {
            RecoverAtOpen(error.what());
        } else if (existed) {
            // Holds if the file can at least be read: PlayWithoutSaving goes on to LoadReadOnly,
            // which changes the outcome to NewerVersion or Unreadable when it cannot take the
            // rows.
            report_.outcome = PrefsOpenReport::Outcome::Opened;
            PlayWithoutSaving(error.what());
        } else {
            // There was no file, so there is nothing to try reading.
            report_.outcome = PrefsOpenReport::Outcome::Created;
            NoteNotSaving(error.what(), error.IsDiskFull());
        }
    }
}

void PrefsStore::RecoverAtOpen(const std::string& problem) {
    report_.problem = problem;
    log_.Error(std::string(kPrefix) + "saved progress is damaged: " + problem);
    writer_.reset();
    // The damaged file has to be out of the way before a backup is restored, because RestoreFrom
    // renames its copy over the store's path and would replace it.
    if (!MoveAside()) {
        report_.outcome = PrefsOpenReport::Outcome::Unreadable;
        NoteNotSaving("the damaged file cannot be moved aside");
        return;
    }
    std::vector<std::string> problems;
    const std::optional<std::filesystem::path> backup = backups_.NewestGood(problems);
    for (const std::string& line : problems) {
        log_.Warning(std::string(kPrefix) + "unusable backup " + line);
    }
    if (backup) {
        try {
            backups_.RestoreFrom(*backup);
            // A restored copy that turns out empty must count as a failure here, not be filled
            // with a new table.
            ConnectWriter(PrefsWriter::Empty::IsDamage);
            report_.outcome = PrefsOpenReport::Outcome::RecoveredFromBackup;
            report_.restoredFrom = *backup;
            log_.Warning(std::string(kPrefix) + "restored saved progress from " + backup->string());
            return;
        } catch (const SqliteError& error) {
            log_.Error(std::string(kPrefix) + "restoring " + backup->string() + ": " + error.what());
        } catch (const std::filesystem::filesystem_error& error) {
            log_.Error(std::string(kPrefix) + "restoring " + backup->string() + ": " + error.what());
        }
        writer_.reset();
        // Rows of a copy that failed must not mix with the fresh progress that follows.
        cache_.clear();
        std::error_code ignored;
        if (std::filesystem::exists(file_, ignored)) {
            // The restored copy failed after all; it is still a backup, so moving it aside keeps it twice.
            MoveAside();
        }
    }
    report_.outcome = PrefsOpenReport::Outcome::StartedFresh;
    log_.Warning(std::string(kPrefix) + "no good backup; starting with fresh progress");
    try {
        ConnectWriter(PrefsWriter::Empty::Create);
    } catch (const SqliteError& error) {
        PlayWithoutSaving(error.what());
    }
}

void PrefsStore::PlayWithoutSaving(const std::string& reason) {
    NoteNotSaving(reason);
    LoadReadOnly();
}

// Opens the file and merges its rows into the cache. writer_ is set last, so if opening or reading
// throws, it stays as it was and the caller's handler decides what comes next.
void PrefsStore::ConnectWriter(PrefsWriter::Empty empty) {
    auto writer = std::make_unique<PrefsWriter>(file_, empty);
    TakeRows(file_, PrefsSchema::ReadAll(writer->Connection()));
    writer_ = std::move(writer);
}

void PrefsStore::LoadReadOnly() {
    // The normal read-only way sees a -wal left by a crash but needs a -shm file, which a folder
    // that cannot be written may not allow; immutable needs neither and sees a cleanly closed store.
    std::string failures;
    for (const SqliteConnection::Mode mode :
         {SqliteConnection::Mode::ReadOnly, SqliteConnection::Mode::Immutable}) {
        try {
            const SqliteConnection connection(file_, mode);
            const PrefsSchema::Inspection inspection = PrefsSchema::Inspect(connection);
            if (inspection.state == PrefsSchema::State::Empty) {
                // Nothing to read: the game runs on defaults, and the outcome stays as the caller
                // set it.
                return;
            }
            if (inspection.state == PrefsSchema::State::Newer) {
                report_.outcome = PrefsOpenReport::Outcome::NewerVersion;
                report_.problem = inspection.problem;
                return;
            }
            if (inspection.state == PrefsSchema::State::Bad) {
                // Hands a Bad result to the handler below, so that its reason is collected like a
                // failed open and the next mode gets its turn.
                throw SqliteError(0, inspection.problem);
            }
            TakeRows(file_, PrefsSchema::ReadAll(connection));
            return;
        } catch (const SqliteError& error) {
            failures += failures.empty() ? error.what() : std::string("; ") + error.what();
        }
    }
    // Reached when both modes failed; `failures` then has both reasons, joined by "; ".
    report_.outcome = PrefsOpenReport::Outcome::Unreadable;
    report_.problem = failures;
    log_.Error(std::string(kPrefix) + "cannot read saved progress, playing on defaults: " + failures);
}

void PrefsStore::TakeRows(const std::filesystem::path& from, PrefsSchema::Rows&& rows) {
    for (const std::string& problem : rows.problems) {
        log_.Warning(std::string(kPrefix) + from.filename().string() + ": " + problem);
    }
    for (auto& [key, value] : rows.values) {
        // What changed in memory since the file was last reachable is newer than the file.
        if (!pending_.contains(key)) {
            // With 10 in the file and 25 pending, the cache keeps 25. A pending deletion counts as
            // well, so the row of a deleted key does not come back.
            cache_.insert_or_assign(std::move(key), std::move(value));
        }
    }
}

bool PrefsStore::MoveAside() {
    std::filesystem::path target = WithSuffix(file_, ".corrupt-" + UtcStamp());
    std::error_code error;
    // Two moves within one second get the same stamp, so the later one ends in "-2", then "-3",
    // and no earlier damaged file is overwritten.
    for (int copy = 2; std::filesystem::exists(target, error); ++copy) {
        target = WithSuffix(file_, ".corrupt-" + UtcStamp() + "-" + std::to_string(copy));
    }
    // The -wal goes first: a -wal left behind without its database would be replayed into the
    // fresh store that comes next.
    for (const std::string_view suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = WithSuffix(file_, suffix);
        if (std::filesystem::exists(side, error)) {
            // The suffix goes after the new name, which is where SQLite looks for the -wal of the
            // moved database.
            std::filesystem::rename(side, WithSuffix(target, suffix), error);
            if (error) {
                log_.Error(std::string(kPrefix) + "cannot move " + side.string() +
                           " aside: " + error.message());
                return false;
            }
        }
    }
    std::filesystem::rename(file_, target, error);
    if (error) {
        log_.Error(std::string(kPrefix) + "cannot move " + file_.string() + " aside: " + error.message());
        return false;
    }
    // Set once the database file itself has moved, so an attempt that failed does not show up in
    // the report.
    report_.movedAsideTo = target;
    log_.Warning(std::string(kPrefix) + "moved the damaged file aside to " + target.string());
    return true;
}

void PrefsStore::Write(std::string_view key, std::optional<PrefsValue> value) {
    // Records the old value at the first change of a key in the batch; later changes of the same
    // key must not replace it, or an undo would stop halfway.
    if (batchDepth_ > 0 && !beforeBatch_.contains(key)) {
        const auto found = cache_.find(key);
        beforeBatch_.emplace(std::string(key),
                             found == cache_.end() ? std::nullopt : std::optional<PrefsValue>(found->second));
    }
    if (value) {
        cache_.insert_or_assign(std::string(key), *value);
    } else if (const auto found = cache_.find(key); found != cache_.end()) {
        cache_.erase(found);
    }
    // A sandboxed change ends here: neither pending_ nor the file learns of it.
    if (InSandbox()) {
        return;
    }
    const auto pending = pending_.find(key);
    // One entry per key, and the last one wins: 3 and then 8 before a flush leave just 8 to write.
    if (pending != pending_.end()) {
        pending->second = std::move(value);
    } else {
        pending_.emplace(std::string(key), std::move(value));
    }
    changedSinceSave_ = true;
    Flush();
}

void PrefsStore::Flush() {
    // Inside a batch the changes wait in pending_ until EndBatch calls again with the depth at 0.
    if (folder_.empty() || batchDepth_ > 0) {
        return;
    }
    if (!writer_) {
        try {
            ConnectWriter(PrefsWriter::Empty::Create);
            if (writer_->CreatedSchema()) {
                // The file was gone or emptied while the game ran: memory holds all there is.
                for (const auto& [key, value] : cache_) {
                    // A new file needs the whole cache and not just the latest change; try_emplace
                    // leaves entries that are already pending alone.
                    pending_.try_emplace(key, value);
                }
            }
        } catch (const SqliteError& error) {
            if (error.IsDamage()) {
                RewriteFromMemory(error.what());
            } else {
                NoteNotSaving(error.what(), error.IsDiskFull());
            }
            // RewriteFromMemory may have connected to a fresh file, and then the write below goes
            // ahead.
            if (!writer_) {
                return;
            }
        }
    }
    try {
        writer_->Write(pending_);
    } catch (const SqliteError& error) {
        // Reconnecting at the next change also notices a file replaced or damaged meanwhile.
        writer_.reset();
        NoteNotSaving(error.what(), error.IsDiskFull());
        return;
    }
    // Emptied after Write has returned; when it throws, the changes stay here for the next try.
    pending_.clear();
    notSavingReason_.clear();
    diskFull_ = false;
    if (warnedNotSaving_) {
        // Ends the episode that NoteNotSaving began, so that the next failure is logged and
        // counted again.
        warnedNotSaving_ = false;
        log_.Info(std::string(kPrefix) + "saving again to " + file_.string());
    }
}

// Called by Flush when reconnecting finds damage. It marks the whole cache as pending and connects
// to a new file; the writing itself is left to Flush once this returns.
void PrefsStore::RewriteFromMemory(const std::string& problem) {
    log_.Error(std::string(kPrefix) + "saved progress is damaged: " + problem);
    if (!MoveAside()) {
        NoteNotSaving("the damaged file cannot be moved aside");
        return;
    }
    // Memory holds everything the game knows, so a fresh file with all of it loses nothing.
    for (const auto& [key, value] : cache_) {
        pending_.insert_or_assign(key, value);
    }
    try {
        ConnectWriter(PrefsWriter::Empty::Create);
        log_.Warning(std::string(kPrefix) + "rewrote saved progress from memory into a fresh " +
                     file_.string());
    } catch (const SqliteError& error) {
        NoteNotSaving(error.what(), error.IsDiskFull());
    }
}

bool PrefsStore::OpenNewsUntold() const {
    // True for the outcomes that differ from a plain start (recovered, started fresh, unreadable,
    // newer version), until openNewsTold_ is set.
    return !openNewsTold_ && report_.outcome != PrefsOpenReport::Outcome::Opened &&
           report_.outcome != PrefsOpenReport::Outcome::Created;
}

void PrefsStore::NoteNotSaving(const std::string& reason, bool diskFull) {
    // The reason and the disk-full flag follow the latest failure, while the log line and the
    // counter belong to the first of a row: ten failed changes in succession give one warning and
    // raise failureEpisode_ by 1.
    notSavingReason_ = reason;
    diskFull_ = diskFull;
    if (warnedNotSaving_) {
        return;
    }
    warnedNotSaving_ = true;
    ++failureEpisode_;
    log_.Warning(std::string(kPrefix) + "not saving: " + reason +
                 "; the game goes on with the progress in memory and retries at the next change");
}

void PrefsStore::WarnOnce(std::string_view key, const std::string& text) const {
    if (warnedKeys_.contains(key)) {
        return;
    }
    // Remembered for as long as the store lives, so a getter that is called over and over logs a
    // key's wrong type once.
    warnedKeys_.emplace(key);
    log_.Warning(std::string(kPrefix) + text);
}

}  // namespace furrow
