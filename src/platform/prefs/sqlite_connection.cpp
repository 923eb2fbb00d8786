#include "platform/prefs/sqlite_connection.h"

#include <sqlite3.h>

#include <string>

#include "platform/prefs/sqlite_error.h"
#include "platform/prefs/sqlite_statement.h"

namespace furrow {

namespace {

constexpr int kBusyTimeoutMilliseconds = 200;

// A file: URI for `file`. Every byte outside the unreserved set is percent-encoded, so a folder
// named "a?b#c%d" stays a path and never turns into URI parameters.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    if (!query.empty()) {
        uri += '?';
        uri += query;
    }
    return uri;
}

}  // namespace

void SqliteConnection::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, Mode mode) : file_(file) {
    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    std::string_view query;
    switch (mode) {
        case Mode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case Mode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case Mode::Immutable:
            flags |= SQLITE_OPEN_READONLY;
            query = "immutable=1";
            break;
    }
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(FileUri(file, query).c_str(), &raw, flags, nullptr);
    // SQLite hands out a handle even when opening fails; it carries the message and must be closed.
    db_.reset(raw);
    if (code != SQLITE_OK) {
        Fail(code, "opening");
    }
    sqlite3_extended_result_codes(raw, 1);
    // Another copy of the game on the same folder holds a lock only for a moment; set before the
    // first query, so that the checks at open wait for it too instead of taking it for a fault.
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
}

SqliteConnection::~SqliteConnection() = default;

SqliteStatement SqliteConnection::Prepare(std::string_view sql) const {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v3(db_.get(), sql.data(), static_cast<int>(sql.size()),
                                        SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    SqliteStatement prepared(*this, statement);
    if (code != SQLITE_OK) {
        Fail(code, "preparing a statement on");
    }
    return prepared;
}

void SqliteConnection::Execute(std::string_view sql) const {
    SqliteStatement statement = Prepare(sql);
    while (statement.Step()) {
    }
}

bool SqliteConnection::TryExecute(std::string_view sql) const noexcept {
    const std::string text(sql);
    return sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteConnection::QueryText(std::string_view sql) const {
    SqliteStatement statement = Prepare(sql);
    std::string value;
    if (statement.Step()) {
        value = statement.ColumnText(0);
        statement.Reset();
    }
    return value;
}

long long SqliteConnection::QueryInteger(std::string_view sql) const {
    SqliteStatement statement = Prepare(sql);
    long long value = 0;
    if (statement.Step()) {
        value = statement.ColumnInteger(0);
        statement.Reset();
    }
    return value;
}

bool SqliteConnection::IsReadOnly() const {
    return sqlite3_db_readonly(db_.get(), "main") == 1;
}

void SqliteConnection::SetCheckpointOnClose(bool enabled) const {
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, enabled ? 0 : 1, nullptr);
}

void SqliteConnection::Fail(int code, std::string_view doing) const {
    const char* message = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(code);
    throw SqliteError(code, std::string(doing) + " " + file_.string() + ": " + message);
}

}  // namespace furrow
