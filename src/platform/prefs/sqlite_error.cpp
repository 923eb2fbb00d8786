/*
 * Sorts a failed call by its primary code, so extended variants of it match too.
 */
#include "platform/prefs/sqlite_error.h"

#include <sqlite3.h>

namespace furrow {

bool SqliteError::IsDamage() const {
    return PrimaryCode() == SQLITE_CORRUPT || PrimaryCode() == SQLITE_NOTADB;
}

bool SqliteError::IsDiskFull() const {
    return PrimaryCode() == SQLITE_FULL;
}

}  // namespace furrow
