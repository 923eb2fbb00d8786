/*
 * Exercises PrefsStore on real files: types and texts across reopening, mismatched types,
 * connection settings, backups, batches, the sandbox and file modes. Many tests write through one
 * store, let it close, and read through a second one, because a store that is still open could
 * answer from memory. Where the moment a change reaches the file matters, InFile looks through a
 * separate read-only connection while the store stays open. Backups are checked by copying each
 * into a folder of its own and opening a store there.
 */
#include "platform/prefs/prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "platform/engine.h"
#include "platform/prefs/prefs_batch.h"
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
        // A delete must survive closing just as a write does: after reopening, the key is absent
        // and GetInt gives the caller's default, 7.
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
    // The length is passed for the text with a nul because a plain literal would end there: the
    // ten characters would shrink to three. The empty text must come back as a stored key, not as
    // an absent one, which is why HasKey is checked as well.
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

TEST_F(PrefsStoreTest, AWrongTypeReadsAsTheDefaultOnceWarnedAndTheNextWriteReplacesIt) {
    {
        auto store = OpenStore();
        store->SetString("TotalEarning", "lots");
        store->SetInt("Controls", 4);

        EXPECT_EQ(store->GetInt("TotalEarning"), 0);
        // A mismatch gives the default of that call, 0 above and 9 here, and the two reads
        // together leave one warning.
        EXPECT_EQ(store->GetInt("TotalEarning", 9), 9);
        EXPECT_EQ(store->GetString("Controls"), "");
        EXPECT_EQ(store->GetString("Controls"), "");
        EXPECT_EQ(log_.Count("[prefs] \"TotalEarning\" holds a text"), 1) << "once per key";
        EXPECT_EQ(log_.Count("[prefs] \"Controls\" holds an integer"), 1);

        store->SetInt("TotalEarning", 3500);
        store->SetString("Controls", "Gyro");
        EXPECT_EQ(store->GetInt("TotalEarning"), 3500);
        EXPECT_EQ(store->GetString("Controls"), "Gyro");
        EXPECT_TRUE(log_.Contains("[prefs] \"TotalEarning\" held a text; replaced by the integer 3500"));
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("TotalEarning"), 3500);
    EXPECT_EQ(store->GetString("Controls"), "Gyro");
}

TEST_F(PrefsStoreTest, ConnectionIsWalWithSynchronousSetAndStampedFile) {
    auto store = OpenStore();
    store->SetInt("FirstBtn", 1);
    // The synchronous setting belongs to the connection and is not stored in the file, so only the
    // store's own connection can tell it.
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
    // As a URI, ?mode=ro would open the file read-only, # would cut the name off and %41 would
    // become A; as a path, each character counts literally.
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

    // One round more than there are generations, so the oldest copy has to drop out. With three
    // generations, say, four rounds would leave 400, 300 and 200, and the 100 of the first round
    // would be gone.
    for (int round = 1; round <= PrefsBackups::kGenerations + 1; ++round) {
        store.SetInt("TotalEarning", round * 100);
        if (round % 2 == 0) {
            // Only pausing may save. If resuming saved as well, the round would fill two
            // generations and the amounts below would no longer match.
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
    // The change is in the -wal and not yet moved to the database file; size 0 after the pause
    // shows that the log was emptied too.
    EXPECT_GT(std::filesystem::file_size(wal), 0u);
    engine.SetAppPaused(true);
    EXPECT_EQ(std::filesystem::file_size(wal), 0u);
}

// What another connection sees in the file, as a reader outside the store would after a kill.
std::string InFile(const std::filesystem::path& file, const char* key) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    // coalesce takes int_value unless it is NULL and text_value otherwise. The result is read as
    // text, so an integer 5000 comes back as "5000".
    sqlite3_prepare_v2(raw, "SELECT coalesce(int_value, text_value) FROM prefs WHERE key = ?1", -1, &select,
                       nullptr);
    sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
    std::string value = "absent";
    if (sqlite3_step(select) == SQLITE_ROW) {
        value = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    }
    sqlite3_finalize(select);
    sqlite3_close(raw);
    return value;
}

TEST_F(PrefsStoreTest, ABatchReachesTheFileWholeWhenItClosesAndNestsIntoTheOutermost) {
    auto store = OpenStore();
    store->SetInt("TotalEarning", 5000);
    {
        const PrefsBatch purchase(*store);
        store->SetInt("TotalEarning", 2000);
        {
            // Closing the inner batch writes nothing on its own: farmTractor1 stays in memory
            // until the outer batch closes, so that the file cannot show the tractor bought
            // without the money paid for it.
            const PrefsBatch inner(*store);
            store->SetInt("farmTractor1", 1);
        }
        EXPECT_EQ(store->GetInt("farmTractor1"), 1) << "reads see the batch at once";
        EXPECT_TRUE(store->IsSaving());
        EXPECT_EQ(InFile(StoreFile(), "TotalEarning"), "5000");
        EXPECT_EQ(InFile(StoreFile(), "farmTractor1"), "absent") << "the inner batch waits for the outer";
    }
    EXPECT_EQ(InFile(StoreFile(), "TotalEarning"), "2000");
    EXPECT_EQ(InFile(StoreFile(), "farmTractor1"), "1");
}

TEST_F(PrefsStoreTest, ABatchLeftByAnExceptionUndoesAllOfItsChanges) {
    auto store = OpenStore();
    store->SetInt("TotalEarning", 3500);
    store->SetInt("LastReward", 2);
    // Leaving the block by a throw destroys claim during unwinding; its changes have to be undone
    // then, where an ordinary close would write them.
    EXPECT_THROW(
        {
            const PrefsBatch claim(*store);
            store->SetInt("TotalEarning", 3800);
            store->SetInt("LastReward", 3);
            store->SetString("LastRewardTime", "2026-01-01T12:00:00.0000000+00:00");
            store->DeleteKey("DebugTime");
            throw std::runtime_error("the reward panel is missing");
        },
        std::runtime_error);
    EXPECT_EQ(store->GetInt("TotalEarning"), 3500);
    EXPECT_EQ(store->GetInt("LastReward"), 2);
    EXPECT_FALSE(store->HasKey("LastRewardTime"));
    // Four calls but three keys: DebugTime was never stored, so deleting it changed nothing.
    EXPECT_TRUE(log_.Contains("[prefs] a change of 3 keys was interrupted by a fault; none of it was kept"));
    // The reads above could come from memory; reopening shows that nothing of the claim reached
    // the file either.
    store.reset();
    store = OpenStore();
    EXPECT_EQ(store->GetInt("TotalEarning"), 3500);
    EXPECT_EQ(store->GetInt("LastReward"), 2);
    EXPECT_FALSE(store->HasKey("LastRewardTime"));
}

TEST_F(PrefsStoreTest, ASandboxChangesMemoryOnlyAndItsEndPutsBackWhatTheStoreHeld) {
    auto store = OpenStore();
    store->SetInt("TotalEarning", 6000);
    store->SetString("GameOver", "LevelComplete");
    // The three calls after this overwrite a key, add one and delete one, since EndSandbox has to
    // undo each kind of change.
    store->BeginSandbox();
    store->SetInt("TotalEarning", 7000);
    store->SetInt("Starx2", 3);
    store->DeleteKey("GameOver");
    {
        // A batch that closes inside the sandbox must not write either; RemoveAds goes away with
        // the rest.
        const PrefsBatch inner(*store);
        store->SetString("RemoveAds", "true");
    }
    EXPECT_EQ(store->GetInt("TotalEarning"), 7000) << "the sandbox reads its own changes";
    EXPECT_TRUE(store->IsSaving());
    // Save succeeds here but leaves the sandbox out: the file still holds 6000 and the deleted
    // GameOver.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(InFile(StoreFile(), "TotalEarning"), "6000");
    EXPECT_EQ(InFile(StoreFile(), "Starx2"), "absent");
    EXPECT_EQ(InFile(StoreFile(), "GameOver"), "LevelComplete");
    store->EndSandbox();
    EXPECT_EQ(store->GetInt("TotalEarning"), 6000);
    EXPECT_FALSE(store->HasKey("Starx2"));
    EXPECT_FALSE(store->HasKey("RemoveAds"));
    EXPECT_EQ(store->GetString("GameOver"), "LevelComplete");
    // Writing works as ever afterwards.
    store->SetInt("TotalEarning", 6500);
    store.reset();
    store = OpenStore();
    EXPECT_EQ(store->GetInt("TotalEarning"), 6500);
    EXPECT_FALSE(store->HasKey("Starx2"));
    EXPECT_FALSE(store->HasKey("RemoveAds"));
}

// The mode bits of `path` that group and others hold.
unsigned OthersBits(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    // 077 keeps the three bits of the group and the three of others: mode 0644 gives 044, and 0600
    // gives 0.
    return status.st_mode & 077;
}

TEST_F(PrefsStoreTest, TheDataFolderAndEveryStoreFileArePrivateWhateverTheUmask) {
    // With 022 a new file would usually be readable by everyone, 0644, so zero bits below show
    // that the store narrows the modes itself. The umask belongs to the whole process, hence the
    // old one is put back at the end.
    const mode_t umaskBefore = umask(022);
    const std::filesystem::path data = folder_ / "data";
    {
        PrefsStore store(data, log_);
        store.SetInt("TotalEarning", 10);
        ASSERT_TRUE(store.Save());
        store.SetInt("TotalEarning", 20);
        EXPECT_EQ(OthersBits(data), 0u);
        for (const char* name :
             {"progress.db", "progress.db-wal", "progress.db-shm", "progress.db.backup-1"}) {
            EXPECT_EQ(OthersBits(data / name), 0u) << name;
        }
    }
    // Files of an earlier version, readable by everyone, become private at the next start.
    std::filesystem::permissions(data,
                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    std::filesystem::permissions(data / "progress.db.backup-1", std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    // Opening alone has to tighten the folder and the backup; no write comes before the checks.
    PrefsStore store(data, log_);
    EXPECT_EQ(OthersBits(data), 0u);
    EXPECT_EQ(OthersBits(data / "progress.db.backup-1"), 0u);
    EXPECT_EQ(store.GetInt("TotalEarning"), 20);
    umask(umaskBefore);
}

}  // namespace
}  // namespace furrow
