/*
 * Fixes the code to SQLITE_READONLY, so that throwers supply just the message.
 */
#include "platform/prefs/newer_store_error.h"

#include <sqlite3.h>

namespace furrow {

NewerStoreError::NewerStoreError(const std::string& message) : SqliteError(SQLITE_READONLY, message) {}

}  // namespace furrow
