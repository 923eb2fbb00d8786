#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine_system.h"
#include "platform/prefs/prefs_backups.h"
#include "platform/prefs/prefs_open_report.h"
#include "platform/prefs/prefs_schema.h"
#include "platform/prefs/prefs_value.h"
#include "platform/prefs/prefs_writer.h"

namespace furrow {

class Log;

// The player's saved progress: keys (case-sensitive texts) holding 32-bit integers or texts, kept
// in folder/progress.db. Reads come from memory; every Set and Delete is committed to the file
// before it returns, so killing the game loses no write that had returned. Changes made while a
// PrefsBatch is open are committed together when it closes: all of them or none. Save() (and the
// application pause) also syncs against power loss and refreshes the rotating backups.
//
// Faults never stop the game: a damaged file is moved aside and replaced by the newest good backup
// or a fresh store (OpenReport says which), and a folder that cannot be written keeps the game
// running on memory, retrying at every change, with IsSaving() false until a write succeeds. A
// store of a newer version of the game is never touched. The folder and the files are private to
// the player's account. Main thread only.
class PrefsStore : public EngineSystem {
public:
    static constexpr std::string_view kFileName = "progress.db";

    struct ConnectionSettings {
        std::string journalMode;
        // 0 OFF, 1 NORMAL, 2 FULL, 3 EXTRA.
        int synchronous = -1;
    };

    // An empty `folder` means there is none: the game plays on memory alone and IsSaving() stays
    // false.
    PrefsStore(std::filesystem::path folder, Log& log);
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    bool HasKey(std::string_view key) const;
    // 0 (or `defaultValue`) when the key is absent or holds a text (logged once per key).
    std::int32_t GetInt(std::string_view key) const { return GetInt(key, 0); }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    // Each key has one type in the game, so a write replaces a value of the other type (one that
    // another program or an old fault left) instead of keeping it for good.
    void SetInt(std::string_view key, std::int32_t value);
    // "" when the key is absent or holds an integer (logged once per key).
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Syncs to disk and refreshes the backups; false (and a log line) when that was not possible.
    bool Save();

    // From BeginSandbox to EndSandbox changes live in memory only, and EndSandbox puts back every
    // value the store held before: what is played in between (a replay being watched) pays,
    // unlocks and stores nothing for good, and a game killed meanwhile loses nothing of its own.
    // Not inside a PrefsBatch; a second Begin is ignored.
    void BeginSandbox();
    void EndSandbox();
    bool InSandbox() const { return beforeSandbox_.has_value(); }

    void AppPause(bool paused) override;

    const PrefsOpenReport& OpenReport() const { return report_; }

    // What the player is to be told, once, by whichever screen can show it first: the open report
    // when it is news (anything but a plain open or a first start), and every time writing stops
    // working (at the open or later).
    bool OpenNewsUntold() const;
    void MarkOpenNewsTold() { openNewsTold_ = true; }
    bool WriteFailureUntold() const { return !IsSaving() && failureEpisode_ != toldFailureEpisode_; }
    void MarkWriteFailureTold() { toldFailureEpisode_ = failureEpisode_; }
    // Why writing does not work, as logged ("" while it does), and whether the disk is full.
    const std::string& NotSavingReason() const { return notSavingReason_; }
    bool IsDiskFull() const { return diskFull_; }
    // False while changes exist only in memory (the folder cannot be written, or the store belongs
    // to a newer version).
    bool IsSaving() const { return writer_ != nullptr && (batchDepth_ > 0 || pending_.empty()); }
    const std::filesystem::path& File() const { return file_; }
    const PrefsBackups& Backups() const { return backups_; }
    // The live connection's settings, read back from SQLite; nullopt while not connected.
    std::optional<ConnectionSettings> Settings() const;

private:
    friend class PrefsBatch;

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Cache = std::unordered_map<std::string, PrefsValue, KeyHash, std::equal_to<>>;

    void BeginBatch();
    // `keep` false undoes every change of the batch, in memory too.
    void EndBatch(bool keep);

    void Open();
    void RecoverAtOpen(const std::string& problem);
    void PlayWithoutSaving(const std::string& reason);
    void ConnectWriter(PrefsWriter::Empty empty);
    void LoadReadOnly();
    void TakeRows(const std::filesystem::path& from, PrefsSchema::Rows&& rows);
    bool MoveAside();
    void Write(std::string_view key, std::optional<PrefsValue> value);
    void Flush();
    void RewriteFromMemory(const std::string& problem);
    void NoteNotSaving(const std::string& reason, bool diskFull = false);
    // Warns about `key` only the first time, so a per-frame read does not flood the log.
    void WarnOnce(std::string_view key, const std::string& text) const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    Log& log_;
    PrefsBackups backups_;
    PrefsOpenReport report_;
    Cache cache_;
    // Changes not yet in the file: empty except while the folder cannot be written.
    PrefsWriter::Changes pending_;
    std::unique_ptr<PrefsWriter> writer_;
    bool changedSinceSave_ = false;
    // Open PrefsBatch scopes; changes wait in pending_ until the outermost one closes.
    int batchDepth_ = 0;
    // The values before the sandbox, while one is open.
    std::optional<Cache> beforeSandbox_;
    // What the batch changed, as it was before: the value of each key (nullopt: absent), and the
    // changes that were still waiting for the file.
    std::map<std::string, std::optional<PrefsValue>, std::less<>> beforeBatch_;
    PrefsWriter::Changes pendingBeforeBatch_;
    bool warnedNotSaving_ = false;
    std::string notSavingReason_;
    bool diskFull_ = false;
    // Rises each time writing stops working; the notices remember the last one they told.
    int failureEpisode_ = 0;
    int toldFailureEpisode_ = 0;
    bool openNewsTold_ = false;
    mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> warnedKeys_;
};

}  // namespace furrow
