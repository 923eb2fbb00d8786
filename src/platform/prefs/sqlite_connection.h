#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace furrow {

class SqliteStatement;

// One open SQLite database. Closing happens in the destructor; statements prepared on it must be
// destroyed first (SQLite keeps a closed connection alive until they are, so nothing dangles).
// Statements point back at their connection, so a connection never moves.
class SqliteConnection {
public:
    enum class Mode {
        // Read and write, creating the file when it is missing.
        ReadWrite,
        // Read only, through the normal locking (sees an existing -wal file).
        ReadOnly,
        // Read only, trusting that nobody writes the file: needs no -shm file, so it works in a
        // folder that cannot be written. Ignores a -wal file.
        Immutable,
    };

    // Throws SqliteError when the file cannot be opened. A file that is not a database opens
    // fine and fails only on the first query.
    SqliteConnection(const std::filesystem::path& file, Mode mode);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* Handle() const { return db_.get(); }
    const std::filesystem::path& File() const { return file_; }

    SqliteStatement Prepare(std::string_view sql) const;
    // Runs fixed SQL (never text from outside) that returns no rows we need.
    void Execute(std::string_view sql) const;
    // Execute for clean-up paths (a ROLLBACK after a failure): false instead of throwing.
    bool TryExecute(std::string_view sql) const noexcept;
    // The single value of the first row of fixed SQL, as text ("" when there is no row).
    std::string QueryText(std::string_view sql) const;
    long long QueryInteger(std::string_view sql) const;
    // True when the library opened the file read only (for example a file without write
    // permission opened in ReadWrite mode).
    bool IsReadOnly() const;
    // Whether closing the last connection moves the -wal into the database file and removes it
    // (SQLite's default). Off while a file is still being checked, so that a damaged store keeps its
    // -wal exactly as it was.
    void SetCheckpointOnClose(bool enabled) const;

    // Throws SqliteError for `code` with the connection's message and what was being done.
    [[noreturn]] void Fail(int code, std::string_view doing) const;

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
    std::filesystem::path file_;
};

}  // namespace furrow
