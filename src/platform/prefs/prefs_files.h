#pragma once

#include <filesystem>

namespace furrow {

// File-system steps of the saved progress that the standard library does not offer: the player's
// data is private to the player's account (folder 0700, files 0600, whatever the umask), and a
// file that replaces another by rename reaches the disk before the rename does.
struct PrefsFiles {
    // Creates `file` empty with mode 0600 unless it exists, so that SQLite (which makes its -wal and
    // -shm with the database's mode) never creates it world-readable. Failures are left for the
    // open that follows to report.
    static void CreatePrivate(const std::filesystem::path& file);
    // No rights for group and others on an existing file or folder (0600 and 0700 as the game makes
    // them; the owner's rights stay as they are, so a read-only file stays read-only). Failures are
    // ignored: a file of another account keeps its mode, and the store reports what it cannot open.
    static void MakePrivate(const std::filesystem::path& file);
    static void MakePrivateFolder(const std::filesystem::path& folder);
    // fsync of a file's data, or of a folder's entries (after a rename or a new file in it).
    // Throw std::filesystem::filesystem_error.
    static void Sync(const std::filesystem::path& fileOrFolder);
};

}  // namespace furrow
