#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/prefs_value.h"

namespace furrow {

class SqliteConnection;

// The layout of progress.db: one table of keys, each holding either an integer or a text, stamped
// with the game's application id and the layout version so that another program's database is
// never taken for ours.
class PrefsSchema {
public:
    // "FRRW" in the header's application id field.
    static constexpr std::int32_t kApplicationId = 0x46525257;
    static constexpr std::int32_t kVersion = 1;

    enum class State {
        // A store of ours that passed its checks.
        Good,
        // A new or empty database file (also a 0-byte file): ready for Create, unless the store has
        // backups, which means that something emptied it.
        Empty,
        // A store of ours in a later layout, written by a newer version of the game: it is read by
        // that version only and must not be changed.
        Newer,
        // Not a store of ours, damaged, or one whose table this version cannot read; `problem` says
        // why.
        Bad,
    };
    struct Inspection {
        State state = State::Bad;
        std::string problem;
    };

    // The first queries on a freshly opened file: header stamps, the table, a quick integrity
    // check. A file that is not a database or whose pages are damaged comes back Bad; a failure to
    // read it at all (permissions, locks) throws SqliteError.
    static Inspection Inspect(const SqliteConnection& connection);
    struct Rows {
        std::vector<std::pair<std::string, PrefsValue>> values;
        // One line per row that could not be taken (not an integer, or one outside 32 bits); such rows stay
        // in the file untouched and read as absent.
        std::vector<std::string> problems;
    };
    // Every key of a Good store. Throws SqliteError (IsDamage() for damaged pages).
    static Rows ReadAll(const SqliteConnection& connection);

    // Stamps an Empty database and creates the table, in one transaction.
    static void Create(const SqliteConnection& connection);
};

}  // namespace furrow
