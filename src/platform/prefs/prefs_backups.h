#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace furrow {

class SqliteConnection;

// Rotating copies of progress.db next to it: "progress.db.backup-1" is the newest, up to
// kGenerations. A copy is taken with SQLite's backup API (a consistent snapshot of the live
// database, -wal contents included) and checked before it joins the rotation, so a failed or
// damaged copy never pushes out a good one.
class PrefsBackups {
public:
    static constexpr int kGenerations = 3;

    explicit PrefsBackups(std::filesystem::path store);

    // 1 is the newest.
    std::filesystem::path Generation(int number) const;
    // Throws SqliteError or std::filesystem::filesystem_error; the rotation is then unchanged.
    void Refresh(const SqliteConnection& source) const;
    // Whether any generation exists, good or not: the store had been saved before.
    bool AnyPresent() const;
    // The newest generation that opens and passes the store's checks. `problems` receives one
    // line for every generation that was present but unusable.
    std::optional<std::filesystem::path> NewestGood(std::vector<std::string>& problems) const;
    // Puts a copy of `backup` in the store's place, atomically (the store file is either the old
    // one or the whole copy), synced to the disk. Throws std::filesystem::filesystem_error.
    void RestoreFrom(const std::filesystem::path& backup) const;

private:
    std::filesystem::path store_;
};

}  // namespace furrow
