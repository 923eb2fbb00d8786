/*
 * Damages, replaces or restamps the database file behind a PrefsStore and checks how the next open
 * deals with it. The tests share one pattern: progress is written and the store closed, the file
 * or its backups are changed directly as bytes or through SQLite, and a new store's OpenReport,
 * values and log are compared. Closing matters twice, since it releases the file and also makes a
 * backup. Without backups a damaged file leads to a fresh store; with them the newest usable one
 * is restored; a newer layout is left as it is.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/prefs/prefs_store.h"
#include "support/prefs_fixture.h"

namespace furrow {
namespace {

using Outcome = PrefsOpenReport::Outcome;

// A file that cannot be opened reads as an empty string, so comparing with known non-empty bytes
// also shows that the file exists.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the bytes are flushed and the file closed by the end of the
// statement, before a store or SQLite opens it.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs one or more statements on a connection of its own. The ASSERT only leaves this helper; the
// calling test goes on with its failure recorded.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class PrefsRecoveryTest : public test::PrefsFixture {
public:
    std::filesystem::path Side(std::string_view suffix) const {
        std::filesystem::path side = StoreFile();
        // Appending with += adds no separator: "-wal" gives progress.db-wal, where / would give
        // progress.db/-wal, and an empty suffix gives the database file itself.
        side += std::string(suffix);
        return side;
    }

    // A store of many keys, closed cleanly, so that the file spans many pages.
    void WriteManyKeys(int count) {
        auto store = OpenStore();
        for (int i = 0; i < count; ++i) {
            // With the 400 keys that the damage cases ask for, the values alone take 40,000 bytes,
            // nearly ten blocks of 4096.
            store->SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        }
    }
};

// One way to spoil a store. The name becomes the suffix of the generated test's name, so it may
// hold only letters, digits and underscores; apply gets the running fixture, to find the files
// through Side.
struct Damage {
    const char* name;
    std::function<void(PrefsRecoveryTest&)> apply;
};

class PrefsDamageTest : public PrefsRecoveryTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamageTest, DamagedFileIsMovedAsideWholeAndAFreshStoreOpens) {
    GetParam().apply(*this);
    const PrefsBackups backups(StoreFile());
    // Closing the store in WriteManyKeys leaves backups, and with one at hand the open would
    // restore it instead of starting fresh.
    for (int generation = 1; generation <= PrefsBackups::kGenerations; ++generation) {
        std::filesystem::remove(backups.Generation(generation));
    }
    const std::string damaged = ReadFile(StoreFile());
    // The log may hold the latest changes, so it has to move along with its database under the
    // same new name.
    WriteFile(Side("-wal"), "what was left in the wal");
    WriteFile(Side("-shm"), "shm");

    auto store = OpenStore();
    const PrefsOpenReport& report = store->OpenReport();
    EXPECT_EQ(report.outcome, Outcome::StartedFresh);
    EXPECT_FALSE(report.problem.empty());
    ASSERT_FALSE(report.movedAsideTo.empty());
    EXPECT_EQ(report.movedAsideTo.parent_path(), folder_.Path());
    EXPECT_EQ(report.movedAsideTo.filename().string().rfind("progress.db.corrupt-", 0), 0u)
        << report.movedAsideTo;
    EXPECT_EQ(ReadFile(report.movedAsideTo), damaged);
    std::filesystem::path wal = report.movedAsideTo;
    EXPECT_EQ(ReadFile(wal += "-wal"), "what was left in the wal");
    // The -shm is only an index that SQLite rebuilds; it moves along but its bytes do not matter.
    std::filesystem::path shm = report.movedAsideTo;
    EXPECT_TRUE(std::filesystem::exists(shm += "-shm"));
    // The fresh store may have a -wal of its own by now; it just must not be the old one.
    EXPECT_FALSE(std::filesystem::exists(Side("-wal")) && std::filesystem::file_size(Side("-wal")) > 0 &&
                 ReadFile(Side("-wal")) == "what was left in the wal");
    EXPECT_TRUE(log_.Contains("[prefs] saved progress is damaged"));

    EXPECT_TRUE(store->IsSaving());
    EXPECT_FALSE(store->HasKey("key1"));
    store->SetInt("TotalEarning", 40);
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("TotalEarning"), 40);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsDamageTest,
    ::testing::Values(Damage{"Garbage",
                             [](PrefsRecoveryTest& test) {
                                 WriteFile(test.Side(""), std::string(5000, 'x') + "this is no database");
                             }},
                      Damage{"Truncated",
                             [](PrefsRecoveryTest& test) {
                                 test.WriteManyKeys(400);
                                 std::filesystem::resize_file(test.Side(""),
                                                              std::filesystem::file_size(test.Side("")) / 2);
                             }},
                      Damage{"OtherProgramsDatabase",
                             [](PrefsRecoveryTest& test) {
                                 // A sound SQLite file, but with neither our stamps nor our table;
                                 // it has to be moved aside whole rather than written into.
                                 RunSql(test.Side(""),
                                        "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine');");
                             }},
                      Damage{"DamagedPage",
                             [](PrefsRecoveryTest& test) {
                                 test.WriteManyKeys(400);
                                 std::string bytes = ReadFile(test.Side(""));
                                 // Somewhere inside the table's pages, past the header page.
                                 for (std::size_t i = 3 * 4096 + 10; i < 3 * 4096 + 400; ++i) {
                                     // Covers offsets 12298 to 12687. The header is intact, so the
                                     // file still looks like a database and the damage shows only
                                     // when the content is examined.
                                     bytes[i] = static_cast<char>(0xA5);
                                 }
                                 WriteFile(test.Side(""), bytes);
                             }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

// Stores this version cannot read although they carry our stamps, and the empty file an interrupted
// copy or sync leaves: damage as soon as backups show that there was progress.
constexpr const char* kOurStamps = "PRAGMA application_id = 1179800151; PRAGMA user_version = 1; ";

// The old -wal must go too, or SQLite could take its pages for part of the new file. The stamps
// come before the caller's statements, so only the table tells the result from a real store.
void ReplaceStore(PrefsRecoveryTest& test, const std::string& sql) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(test.Side(suffix));
    }
    RunSql(test.Side(""), (kOurStamps + sql).c_str());
}

const Damage kDamageWithBackups[] = {
    {"EmptyFile",
     [](PrefsRecoveryTest& test) {
         std::filesystem::remove(test.Side("-wal"));
         std::filesystem::remove(test.Side("-shm"));
         std::filesystem::resize_file(test.Side(""), 0);
     }},
    {"OurStampsWithoutTable", [](PrefsRecoveryTest& test) { ReplaceStore(test, "CREATE TABLE other (x);"); }},
    {"OurStampsWithOtherColumns",
     [](PrefsRecoveryTest& test) {
         ReplaceStore(
             test, "CREATE TABLE prefs (name TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('a', 1);");
     }},
    {"OurStampsWithoutKeyConstraint",
     [](PrefsRecoveryTest& test) {
         // All three columns are there, yet nothing keeps a key from appearing in two rows.
         ReplaceStore(test, "CREATE TABLE prefs (key TEXT, int_value INTEGER, text_value TEXT);");
     }},
    {"Garbage", [](PrefsRecoveryTest& test) { WriteFile(test.Side(""), std::string(5000, 'x')); }},
};

class PrefsDamageWithBackupsTest : public PrefsRecoveryTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsDamageWithBackupsTest, IsMovedAsideAndTheNewestGoodBackupTakesItsPlace) {
    {
        // Closing this store at the end of the block makes the backup, holding 900 and 1, that the
        // restore is expected to use.
        auto store = OpenStore();
        store->SetInt("TotalEarning", 900);
        store->SetInt("farmTractor1", 1);
    }
    GetParam().apply(*this);
    auto store = OpenStore();
    const PrefsOpenReport& report = store->OpenReport();
    EXPECT_EQ(report.outcome, Outcome::RecoveredFromBackup) << report.problem;
    EXPECT_EQ(report.restoredFrom, PrefsBackups(StoreFile()).Generation(1));
    EXPECT_FALSE(report.movedAsideTo.empty());
    EXPECT_TRUE(std::filesystem::exists(report.movedAsideTo)) << "nothing is deleted";
    EXPECT_EQ(store->GetInt("TotalEarning"), 900);
    EXPECT_EQ(store->GetInt("farmTractor1"), 1);
    EXPECT_TRUE(store->IsSaving());
    store->SetInt("TotalEarning", 1000);
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("TotalEarning"), 1000);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsDamageWithBackupsTest, ::testing::ValuesIn(kDamageWithBackups),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST_F(PrefsRecoveryTest, AnEmptyFileWithoutBackupsIsAFirstStart) {
    // Zero bytes again, as in the EmptyFile case, but with no backup to show earlier progress it
    // counts as Created and nothing is moved aside.
    WriteFile(StoreFile(), "");
    auto store = OpenStore();
    EXPECT_EQ(store->OpenReport().outcome, Outcome::Created);
    EXPECT_TRUE(store->OpenReport().movedAsideTo.empty());
    EXPECT_TRUE(store->IsSaving());
}

TEST_F(PrefsRecoveryTest, AStoreOfANewerVersionIsKeptUntouchedAndTheGamePlaysWithoutSaving) {
    {
        auto store = OpenStore();
        store->SetInt("TotalEarning", 7000);
    }
    // Only the layout number changes; table and values stay as they were, so the 0 read below
    // comes from the store declining them.
    RunSql(StoreFile(), "PRAGMA user_version = 2");
    const PrefsBackups backups(StoreFile());
    const std::string file = ReadFile(StoreFile());
    const std::string backup = ReadFile(backups.Generation(1));

    for (int start = 0; start < 2; ++start) {
        auto store = OpenStore();
        EXPECT_EQ(store->OpenReport().outcome, Outcome::NewerVersion);
        EXPECT_NE(store->OpenReport().problem.find("newer version of the game (store layout 2"),
                  std::string::npos)
            << store->OpenReport().problem;
        EXPECT_FALSE(store->IsSaving());
        EXPECT_EQ(store->GetInt("TotalEarning"), 0) << "its values are not this version's to read";
        store->SetInt("TotalEarning", 100);
        EXPECT_EQ(store->GetInt("TotalEarning"), 100) << "play goes on in memory";
        EXPECT_FALSE(store->Save());
        EXPECT_TRUE(store->OpenReport().movedAsideTo.empty());
    }
    EXPECT_EQ(ReadFile(StoreFile()), file);
    EXPECT_EQ(ReadFile(backups.Generation(1)), backup);
    // Neither the refused Save nor closing the two stores may rotate a backup, or a second
    // generation would appear.
    EXPECT_FALSE(std::filesystem::exists(backups.Generation(2)));
    EXPECT_FALSE(log_.Contains("damaged"));
}

TEST_F(PrefsRecoveryTest, DamagedStoreComesBackFromTheNewestGoodBackup) {
    {
        auto store = OpenStore();
        store->SetInt("TotalEarning", 100);
        store->SetString("Controls", "JoyStick");
        ASSERT_TRUE(store->Save());
        store->SetInt("TotalEarning", 900);
        // Each save moves the earlier copies down by one: after this one generation 1 holds 900
        // and generation 2 holds 100, and after the close generation 1 has UnlockedLevel too and
        // generation 2 holds 900.
        ASSERT_TRUE(store->Save());
        // Closing saves once more, into the generation that gets damaged below.
        store->SetInt("UnlockedLevel", 4);
    }
    const PrefsBackups backups(StoreFile());
    WriteFile(backups.Generation(1), "a backup damaged on disk");
    WriteFile(StoreFile(), "garbage");

    auto store = OpenStore();
    const PrefsOpenReport& report = store->OpenReport();
    EXPECT_EQ(report.outcome, Outcome::RecoveredFromBackup);
    EXPECT_EQ(report.restoredFrom, backups.Generation(2));
    EXPECT_EQ(store->GetInt("TotalEarning"), 900);
    EXPECT_EQ(store->GetString("Controls"), "JoyStick");
    // UnlockedLevel was only in the generation that was damaged, so falling back one step loses
    // it.
    EXPECT_FALSE(store->HasKey("UnlockedLevel"));
    EXPECT_TRUE(log_.Contains("[prefs] unusable backup progress.db.backup-1"));
    EXPECT_TRUE(log_.Contains("[prefs] restored saved progress from"));
    EXPECT_EQ(ReadFile(report.movedAsideTo), "garbage");
    EXPECT_EQ(ReadFile(backups.Generation(1)), "a backup damaged on disk")
        << "backups are never overwritten by a restore";
    EXPECT_TRUE(store->IsSaving());

    store->SetInt("TotalEarning", 150);
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("TotalEarning"), 150);
}

TEST_F(PrefsRecoveryTest, StoredValuesThatAreNoThirtyTwoBitIntegerReadAbsentAndStayInTheFile) {
    const struct {
        const char* sql;
        const char* logged;
        const char* kept;
    } cases[] = {
        {"5000000000", "\"Earning\" holds 5000000000, outside 32-bit integers", "5000000000"},
        {"2.5", "\"Earning\" holds 2.5, not an integer", "2.5"},
        {"'lots'", "\"Earning\" holds lots, not an integer", "lots"},
    };
    // The temporary store creates the table and closes at the end of the statement, before RunSql
    // opens the file.
    OpenStore()->SetInt("TotalEarning", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        RunSql(
            StoreFile(),
            (std::string("INSERT OR REPLACE INTO prefs (key, int_value) VALUES ('Earning', ") + c.sql + ")")
                .c_str());
        {
            auto store = OpenStore();
            EXPECT_EQ(store->OpenReport().outcome, Outcome::Opened);
            EXPECT_FALSE(store->HasKey("Earning"));
            EXPECT_EQ(store->GetInt("TotalEarning"), 1);
            EXPECT_TRUE(log_.Contains(c.logged));
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* select = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = 'Earning'", -1, &select, nullptr),
            SQLITE_OK);
        ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
        // The store reads such a value as absent, so the file is asked directly; SQLite turns the
        // number into text for the comparison, and the pointer holds only until the statement is
        // finalized.
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), c.kept);
        sqlite3_finalize(select);
        sqlite3_close(db);
    }
}

}  // namespace
}  // namespace furrow
