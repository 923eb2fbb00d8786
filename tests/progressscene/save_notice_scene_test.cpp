// The saved-progress notice of the shipped scenes: the home menu tells what the start found and
// what was kept, and a save that fails during play is told at once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "career/game_manager_script.h"
#include "menus/level_manager.h"
#include "platform/log.h"
#include "platform/prefs/prefs_store.h"
#include "progress/prefs_keys.h"
#include "scenario/play_harness.h"
#include "support/temp_folder.h"

namespace furrow {
namespace {

constexpr const char* kPanel = "saveNotice/noticePanel";
constexpr const char* kText = "saveNotice/noticePanel/box/noticeText";

// Works on the file through a connection of its own. A failed ASSERT leaves only this function;
// the calling test records the failure and runs on.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SaveNoticeSceneTest : public ::testing::Test {
protected:
    // Leaves a valid saved game in the folder, as an earlier launch would. The store is local, so
    // it is closed before a test damages, alters or locks its file.
    SaveNoticeSceneTest() : folder_("furrow-notice") {
        Log log;
        log.Mute();
        PrefsStore store(folder_.Path(), log);
        store.SetInt(PrefsKeys::FirstBtn, 1);
        store.SetInt(PrefsKeys::FirstPlay, 1);
        store.SetInt(PrefsKeys::TotalEarning, 4200);
        store.SetInt(PrefsKeys::UnlockedLevel, 3);
    }

    std::filesystem::path StoreFile() const { return folder_.Path() / PrefsStore::kFileName; }

    test::TempFolder folder_;
};

TEST_F(SaveNoticeSceneTest, TheHomeMenuTellsOnceThatABackupReplacedADamagedStore) {
    // Truncation wipes the saved game, so the 4200 expected below can come only from the backup.
    // The temporary stream closes at the end of this statement, which puts the garbage on disk
    // before the harness starts.
    std::ofstream(StoreFile(), std::ios::trunc) << "garbage from a broken copy";
    PlayHarnessOptions options;
    options.dataFolder = folder_.Path();
    PlayHarness harness(options);
    harness.Start("HomeScene");
    harness.Tick(1);
    ASSERT_TRUE(harness.IsActive(kPanel));
    const std::string text = harness.Text(kText);
    EXPECT_NE(text.find("restored from the last backup"), std::string::npos) << text;
    // Only the start of the kept file's name is checked; what follows the dash is left open.
    EXPECT_NE(text.find("kept as progress.db.corrupt-"), std::string::npos) << text;
    EXPECT_EQ(harness.Text("**/homePanel/cashDisplay/earningTxt"), "4200") << "the backup's cash";

    ASSERT_TRUE(harness.Press("saveNotice/noticePanel/box/OKButton").pressed);
    EXPECT_FALSE(harness.IsActive(kPanel));
    // Starting the scene again in the same harness counts as the same launch, so the notice must
    // stay away even with a frame more than it needed the first time.
    harness.Start("HomeScene");
    harness.Tick(2);
    EXPECT_FALSE(harness.IsActive(kPanel)) << "told once per launch";
}

TEST_F(SaveNoticeSceneTest, TheHomeMenuTellsThatANewerVersionsStoreIsKeptAndNothingIsSaved) {
    // The file stays a readable database with its data in place; only its version number is raised
    // above what the store accepts.
    RunSql(StoreFile(), "PRAGMA user_version = 2");
    PlayHarnessOptions options;
    options.dataFolder = folder_.Path();
    PlayHarness harness(options);
    harness.Start("HomeScene");
    harness.Tick(1);
    ASSERT_TRUE(harness.IsActive(kPanel));
    EXPECT_NE(harness.Text(kText).find("newer version of Furrow"), std::string::npos) << harness.Text(kText);
    EXPECT_FALSE(harness.LogContains("[prefs] saved progress in"));
}

TEST_F(SaveNoticeSceneTest, ASaveThatFailsDuringPlayIsToldAtOnce) {
    LevelManager::levelNumber = 2;
    PlayHarnessOptions options;
    options.dataFolder = folder_.Path();
    PlayHarness harness(options);
    harness.Start("CareerMode");
    harness.Tick(2);
    EXPECT_FALSE(harness.IsActive(kPanel));

    // Another program holds the store's write lock: the completion cannot be written.
    sqlite3* other = nullptr;
    // The harness already has the store open, so the lock hits a running game and not its start.
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    GameManagerScript::instance->LevelCompleted();
    harness.Tick(1);
    EXPECT_TRUE(harness.IsActive(kPanel));
    EXPECT_NE(harness.Text(kText).find("Your progress is not being saved"), std::string::npos)
        << harness.Text(kText);
    EXPECT_NE(harness.Text(kText).find("What was saved before is safe"), std::string::npos);
    // 4200 from the fixture plus 1000 for the completion. The locked file cannot have taken the
    // sum, so this is the value held in memory.
    EXPECT_EQ(harness.Prefs().GetInt(PrefsKeys::TotalEarning), 5200) << "kept while the game runs";

    // The lock has to go before the next write. The transaction changed nothing, so rolling it
    // back leaves the file as it was.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(harness.Press("saveNotice/noticePanel/box/OKButton").pressed);
    // Saving resumes with the next write, not with the press on OK, so a write is needed before
    // IsSaving is asked.
    harness.Prefs().SetInt(PrefsKeys::Tutorial, 1);
    EXPECT_TRUE(harness.Prefs().IsSaving());
    EXPECT_TRUE(harness.LogContains("[prefs] saving again to"));
    // Gives a notice the frame it would need to come back.
    harness.Tick(1);
    EXPECT_FALSE(harness.IsActive(kPanel));
}

}  // namespace
}  // namespace furrow
