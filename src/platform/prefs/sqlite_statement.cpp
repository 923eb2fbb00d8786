/*
 * Drives one prepared statement through a cycle of binding, stepping, reading columns and
 * resetting. Bind and Step pass a bad result code to the connection's Fail, while the column
 * readers look at the row that the last true Step made current. The connection is kept as a plain
 * pointer, so it must outlive the statement.
 */
#include "platform/prefs/sqlite_statement.h"

#include <sqlite3.h>

#include "platform/prefs/sqlite_connection.h"

namespace furrow {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(const SqliteConnection& connection, sqlite3_stmt* statement)
    : connection_(&connection), statement_(statement) {}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
    const int code = sqlite3_bind_int64(statement_.get(), index, value);
    if (code != SQLITE_OK) {
        connection_->Fail(code, "binding a value on");
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // Copied by SQLite: the text may die before the statement runs again. An explicit length
    // keeps embedded zero bytes.
    const int code =
        sqlite3_bind_text64(statement_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK) {
        connection_->Fail(code, "binding a text on");
    }
    return *this;
}

bool SqliteStatement::Step() {
    const int code = sqlite3_step(statement_.get());
    if (code == SQLITE_ROW) {
        return true;
    }
    // The reset comes before the error check, so a failed run also leaves the statement ready for
    // new values.
    sqlite3_reset(statement_.get());
    if (code != SQLITE_DONE) {
        connection_->Fail(code, "querying");
    }
    return false;
}

void SqliteStatement::Run() {
    // Stepping on to the end, and not just once, is what gets the statement reset; any rows are
    // dropped.
    while (Step()) {
    }
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_.get());
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_NULL;
}

bool SqliteStatement::IsInteger(int column) const {
    return sqlite3_column_type(statement_.get(), column) == SQLITE_INTEGER;
}

std::int64_t SqliteStatement::ColumnInteger(int column) const {
    return sqlite3_column_int64(statement_.get(), column);
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_.get(), column));
    // Asked after the text call, which may convert the value, so the count fits the UTF-8 form.
    const int bytes = sqlite3_column_bytes(statement_.get(), column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

}  // namespace furrow
