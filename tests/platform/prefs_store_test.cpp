#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <string>

#include "platform/engine.h"
#include "platform/prefs/prefs_schema.h"
#include "support/prefs_fixture.h"

namespace furrow {
namespace {

using test::PrefsFixture;

class PrefsStoreTest : public PrefsFixture {};

TEST_F(PrefsStoreTest, ValuesSurviveReopeningWithTheirTypes) {
    {
        auto store = OpenStore();
        EXPECT_EQ(store->OpenReport().outcome, PrefsOpenReport::Outcome::Created);
        store->SetInt("TotalEarning", 2500);
        store->SetInt("Min", INT_MIN);
        store->SetInt("Max", INT_MAX);
        store->SetString("Controls", "Gyro");
        store->SetInt("LastReward", 3);
        store->DeleteKey("LastReward");
        store->SetInt("Star7", 3);
        store->SetInt("Star7", 1);
    }
    auto store = OpenStore();
    EXPECT_EQ(store->OpenReport().outcome, PrefsOpenReport::Outcome::Opened);
    EXPECT_TRUE(store->IsSaving());
    EXPECT_EQ(store->GetInt("TotalEarning"), 2500);
    EXPECT_EQ(store->GetInt("Min"), INT_MIN);
    EXPECT_EQ(store->GetInt("Max"), INT_MAX);
    EXPECT_EQ(store->GetString("Controls"), "Gyro");
    EXPECT_FALSE(store->HasKey("LastReward"));
    EXPECT_EQ(store->GetInt("LastReward", 7), 7);
    EXPECT_EQ(store->GetInt("Star7"), 1);
    EXPECT_FALSE(store->HasKey("star7")) << "keys are case-sensitive";
}

TEST_F(PrefsStoreTest, TextsRoundTripByteForByte) {
    const std::string texts[] = {
        "",
        "say \"hi\" and 'bye'; DROP TABLE prefs; --",
        "line one\nline two\r\n\ttabbed",
        // UTF-8: two-, three- and four-byte characters.
        "Gr\u00fc\u00dfe \u2014 \u65e5\u672c \U0001F69C",
        std::string("nul\0inside", 10),
        "2026-12-22T20:15:25.1234567+01:00",
    };
    {
        auto store = OpenStore();
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            store->SetString("text" + std::to_string(i), texts[i]);
        }
        // Keys are bound too, never spliced into SQL.
        store->SetString("it's \"odd\"\n\xc3\xa9", "key with quotes");
    }
    auto store = OpenStore();
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(store->GetString("text" + std::to_string(i)), texts[i]) << "text " << i;
        EXPECT_TRUE(store->HasKey("text" + std::to_string(i)));
    }
    EXPECT_EQ(store->GetString("it's \"odd\"\n\xc3\xa9"), "key with quotes");
}

TEST_F(PrefsStoreTest, AKeyKeepsItsTypeAndWarnsOncePerKey) {
    auto store = OpenStore();
    store->SetString("Controls", "Steering");
    store->SetInt("music", 1);

    EXPECT_EQ(store->GetInt("Controls"), 0);
    EXPECT_EQ(store->GetInt("Controls", 9), 9);
    EXPECT_EQ(store->GetString("music"), "");
    store->SetInt("Controls", 4);
    store->SetString("music", "off");

    EXPECT_EQ(store->GetString("Controls"), "Steering");
    EXPECT_EQ(store->GetInt("music"), 1);
    EXPECT_EQ(log_.Count("[prefs] \"Controls\" holds a text"), 1);
    EXPECT_EQ(log_.Count("[prefs] \"music\" holds an integer"), 1);

    // Deleting frees the key for the other type.
    store->DeleteKey("Controls");
    store->SetInt("Controls", 4);
    EXPECT_EQ(store->GetInt("Controls"), 4);
}

TEST_F(PrefsStoreTest, ConnectionIsWalWithSynchronousSetAndStampedFile) {
    auto store = OpenStore();
    store->SetInt("FirstBtn", 1);
    const auto settings = store->Settings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->journalMode, "wal");
    // NORMAL, set by the store; the library's own default on Debian is FULL.
    EXPECT_EQ(settings->synchronous, 1);

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(StoreFile().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT * FROM pragma_application_id, pragma_user_version", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), PrefsSchema::kApplicationId);
    EXPECT_EQ(sqlite3_column_int(statement, 1), PrefsSchema::kVersion);
    sqlite3_finalize(statement);
    sqlite3_close(raw);
}

TEST_F(PrefsStoreTest, FolderNamesThatLookLikeUriSyntaxStayPaths) {
    const std::filesystem::path odd = folder_ / "a?mode=ro#b%41 c";
    {
        PrefsStore store(odd, log_);
        store.SetInt("TotalEarning", 5);
        EXPECT_TRUE(store.IsSaving());
    }
    EXPECT_TRUE(std::filesystem::exists(odd / PrefsStore::kFileName));
    PrefsStore store(odd, log_);
    EXPECT_EQ(store.GetInt("TotalEarning"), 5);
}

TEST_F(PrefsStoreTest, SaveAndAppPauseRotateCheckedBackups) {
    Engine engine;
    engine.GetLog().Mute();
    PrefsStore& store = engine.AddSystem<PrefsStore>(folder_.Path(), engine.GetLog());
    ASSERT_EQ(&engine.System<PrefsStore>(), &store);
    const PrefsBackups& backups = store.Backups();

    for (int round = 1; round <= PrefsBackups::kGenerations + 1; ++round) {
        store.SetInt("TotalEarning", round * 100);
        if (round % 2 == 0) {
            engine.SetAppPaused(true);
            engine.SetAppPaused(false);
        } else {
            EXPECT_TRUE(store.Save());
        }
    }
    EXPECT_FALSE(std::filesystem::exists(backups.Generation(PrefsBackups::kGenerations + 1)));
    for (int generation = 1; generation <= PrefsBackups::kGenerations; ++generation) {
        const std::filesystem::path check = folder_ / ("check" + std::to_string(generation));
        std::filesystem::create_directories(check);
        std::filesystem::copy_file(backups.Generation(generation), check / PrefsStore::kFileName);
        PrefsStore copy(check, log_);
        // Newest first: generation 1 holds the last round's cash.
        EXPECT_EQ(copy.GetInt("TotalEarning"), (PrefsBackups::kGenerations + 2 - generation) * 100)
            << "generation " << generation;
    }
    // A save moves everything out of the -wal into the synced database file.
    std::filesystem::path wal = store.File();
    wal += "-wal";
    store.SetInt("FirstBtn", 1);
    EXPECT_GT(std::filesystem::file_size(wal), 0u);
    engine.SetAppPaused(true);
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
}

}  // namespace
}  // namespace furrow
