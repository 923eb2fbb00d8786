/*
 * Tells whether an open SQLite database is a usable progress store, reads its rows and lays out a
 * new one. Inspect goes from the header stamps to the checks that read more of the file and
 * answers at the first mismatch; ReadAll expects a store it found Good, and Create one it found
 * Empty. Inspect compares with what Create writes, so the CREATE TABLE text and kColumns have to
 * change together.
 */
#include "platform/prefs/prefs_schema.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/prefs/sqlite_connection.h"
#include "platform/prefs/sqlite_error.h"
#include "platform/prefs/sqlite_statement.h"

namespace furrow {

namespace {

// The table's columns as Create makes them: name, declared type, and the primary key's place.
constexpr std::string_view kColumns = "key TEXT pk1, int_value INTEGER, text_value TEXT";

// Renders the table as text to compare with kColumns. A column of the primary key gets its place
// in the key as a suffix, so key, TEXT and 1 give "key TEXT pk1", while a pk of 0 adds nothing.
// Ordering by cid makes the order of the columns count too.
std::string Columns(const SqliteConnection& connection) {
    SqliteStatement select =
        connection.Prepare("SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid");
    std::string columns;
    while (select.Step()) {
        if (!columns.empty()) {
            columns += ", ";
        }
        columns += select.ColumnText(0) + " " + select.ColumnText(1);
        if (const std::int64_t key = select.ColumnInteger(2); key != 0) {
            columns += " pk" + std::to_string(key);
        }
    }
    return columns;
}

}  // namespace

PrefsSchema::Inspection PrefsSchema::Inspect(const SqliteConnection& connection) {
    try {
        const long long applicationId = connection.QueryInteger("PRAGMA application_id");
        const long long version = connection.QueryInteger("PRAGMA user_version");
        const long long tables = connection.QueryInteger("SELECT count(*) FROM sqlite_schema");
        // A database with tables but no stamps is not Empty: it goes on to the application id
        // check and comes back Bad.
        if (applicationId == 0 && version == 0 && tables == 0) {
            return {State::Empty, ""};
        }
        if (applicationId != kApplicationId) {
            return {State::Bad,
                    "not a Furrow progress store (application id " + std::to_string(applicationId) + ")"};
        }
        // Tested before the integrity and column checks, since a later layout may have other
        // columns and must not pass for damage.
        if (version > kVersion) {
            return {State::Newer, "written by a newer version of the game (store layout " +
                                      std::to_string(version) + ", this version reads " +
                                      std::to_string(kVersion) + ")"};
        }
        if (version != kVersion) {
            return {State::Bad, "unknown store layout version " + std::to_string(version)};
        }
        const std::string check = connection.QueryText("PRAGMA quick_check");
        if (check != "ok") {
            return {State::Bad, "integrity check failed: " + check};
        }
        if (connection.QueryInteger(
                "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'") != 1) {
            return {State::Bad, "the prefs table is missing"};
        }
        if (std::string columns = Columns(connection); columns != kColumns) {
            return {State::Bad,
                    "the prefs table has the columns (" + columns + "), not (" + std::string(kColumns) + ")"};
        }
        // Reads the table itself, so that an error in doing so shows up here and not first in
        // ReadAll.
        connection.QueryInteger("SELECT count(*) FROM prefs");
        return {State::Good, ""};
    } catch (const SqliteError& error) {
        // A lock or a missing right says nothing about the contents, so it goes to the caller
        // instead of counting as Bad.
        if (!error.IsDamage()) {
            throw;
        }
        return {State::Bad, error.what()};
    }
}

PrefsSchema::Rows PrefsSchema::ReadAll(const SqliteConnection& connection) {
    SqliteStatement select = connection.Prepare("SELECT key, int_value, text_value FROM prefs");
    Rows rows;
    while (select.Step()) {
        std::string key = select.ColumnText(0);
        // The table's CHECK lets exactly one value column be set, so a NULL integer means a text
        // row.
        if (select.IsNull(1)) {
            rows.values.emplace_back(std::move(key), select.ColumnText(2));
            continue;
        }
        if (!select.IsInteger(1)) {
            // Only another program writes these (a real, a text in the integer column).
            rows.problems.push_back("\"" + key + "\" holds " + select.ColumnText(1) +
                                    ", not an integer; left in the file and read as absent");
            continue;
        }
        const std::int64_t value = select.ColumnInteger(1);
        // Read as 64 bits so that the range is tested before the cast: 2147483647 is taken,
        // 2147483648 is reported.
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            rows.problems.push_back("\"" + key + "\" holds " + std::to_string(value) +
                                    ", outside 32-bit integers; left in the file and read as absent");
            continue;
        }
        rows.values.emplace_back(std::move(key), static_cast<std::int32_t>(value));
    }
    return rows;
}

void PrefsSchema::Create(const SqliteConnection& connection) {
    // Takes the write lock at once. It stands outside the try because there is nothing to roll
    // back if it fails.
    connection.Execute("BEGIN IMMEDIATE");
    try {
        // One of the two value columns is set: the type a key was first written with.
        connection.Execute(
            "CREATE TABLE prefs ("
            "key TEXT PRIMARY KEY NOT NULL, "
            "int_value INTEGER, "
            "text_value TEXT, "
            "CHECK ((int_value IS NULL) <> (text_value IS NULL))"
            ") WITHOUT ROWID");
        connection.Execute("PRAGMA application_id = " + std::to_string(kApplicationId));
        connection.Execute("PRAGMA user_version = " + std::to_string(kVersion));
        connection.Execute("COMMIT");
    } catch (const SqliteError&) {
        // SQLite may have rolled back by itself, which makes this statement fail; the error to
        // report is the first one.
        connection.TryExecute("ROLLBACK");
        throw;
    }
}

}  // namespace furrow
