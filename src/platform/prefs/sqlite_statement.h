#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace furrow {

class SqliteConnection;

// A prepared statement. Values only ever reach SQL through Bind, never by splicing text. Step
// resets the statement when it finishes, so a statement is prepared once and run many times.
class SqliteStatement {
public:
    SqliteStatement(const SqliteConnection& connection, sqlite3_stmt* statement);
    SqliteStatement(SqliteStatement&&) noexcept = default;
    SqliteStatement& operator=(SqliteStatement&&) noexcept = default;

    // Parameters are numbered from 1, as in SQL.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, std::string_view text);
    // Runs to the next row: true while there is one, false when done (the statement is then reset
    // for the next run). Throws SqliteError on failure, after resetting.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    bool IsNull(int column) const;
    // The column's value is stored as an integer (not a real, text or blob).
    bool IsInteger(int column) const;
    std::int64_t ColumnInteger(int column) const;
    std::string ColumnText(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    const SqliteConnection* connection_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

}  // namespace furrow
