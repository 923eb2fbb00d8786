#pragma once

#include <stdexcept>
#include <string>

namespace furrow {

// A failed SQLite call: the extended result code and the library's message, with what was being
// done ("opening /home/a/.local/share/furrow/progress.db: unable to open database file").
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

    int Code() const { return code_; }
    // The primary result code (SQLITE_CORRUPT, SQLITE_FULL, ...) without the extended bits.
    int PrimaryCode() const { return code_ & 0xff; }
    // The file is not a database or its pages are damaged, as opposed to a file that cannot be
    // reached or written (permissions, a full disk, a lock held by another process).
    bool IsDamage() const;
    // The disk (or the file system's quota) is full.
    bool IsDiskFull() const;

private:
    int code_;
};

}  // namespace furrow
