/*
 * Wraps the POSIX calls for private files and for syncing. Creating a file and narrowing rights
 * let failures pass in silence, while Sync throws with the errno of the call that failed.
 */
#include "platform/prefs/prefs_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace furrow {

void PrefsFiles::CreatePrivate(const std::filesystem::path& file) {
    // O_EXCL makes the open fail on an existing file, which keeps its contents and mode.
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        close(fd);
    }
}

namespace {

// Takes every right away from group and others and gives the owner none: a file the player made
// read-only stays read-only.
void RemoveOthersRights(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        // Masking keeps the owner's bits as they were: 0644 becomes 0600, and 0444 becomes 0400.
        chmod(path.c_str(), status.st_mode & S_IRWXU);
    }
}

}  // namespace

void PrefsFiles::MakePrivate(const std::filesystem::path& file) {
    RemoveOthersRights(file);
}

void PrefsFiles::MakePrivateFolder(const std::filesystem::path& folder) {
    RemoveOthersRights(folder);
}

void PrefsFiles::Sync(const std::filesystem::path& fileOrFolder) {
    const int fd = open(fileOrFolder.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::filesystem::filesystem_error("opening to sync", fileOrFolder,
                                                std::error_code(errno, std::generic_category()));
    }
    const int result = fsync(fd);
    // Saved before close, which may overwrite errno.
    const int error = errno;
    close(fd);
    if (result != 0) {
        throw std::filesystem::filesystem_error("syncing", fileOrFolder,
                                                std::error_code(error, std::generic_category()));
    }
}

}  // namespace furrow
