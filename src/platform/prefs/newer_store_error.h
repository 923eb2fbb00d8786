#pragma once

#include <string>

#include "platform/prefs/sqlite_error.h"

namespace furrow {

// The store was written by a newer version of the game. Not damage: the file is left exactly as it
// is, and this version plays without saving.
class NewerStoreError : public SqliteError {
public:
    explicit NewerStoreError(const std::string& message);
};

}  // namespace furrow
