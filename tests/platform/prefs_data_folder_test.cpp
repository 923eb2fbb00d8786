/*
 * Checks which folder saved progress goes to and what a store does there. A table pins the order
 * in which ResolveDataFolder picks among its inputs, and the fixture tests cover AddPrefsStore on
 * an engine and a PrefsStore given an empty path. The engine test ends the engine's scope before
 * it reopens the folder, so the value it reads comes from disk.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine.h"
#include "platform/prefs/add_prefs_store.h"
#include "platform/prefs/data_folder.h"
#include "platform/prefs/prefs_store.h"
#include "support/prefs_fixture.h"

namespace furrow {
namespace {

using std::filesystem::path;

TEST(DataFolder, OptionThenXdgThenHome) {
    const struct {
        std::optional<path> option;
        std::string_view xdg;
        std::string_view home;
        std::optional<path> expected;
    } cases[] = {
        {path("/srv/player2"), "/x", "/home/a", path("/srv/player2")},
        {std::nullopt, "/x/data", "/home/a", path("/x/data/furrow")},
        {std::nullopt, "", "/home/a", path("/home/a/.local/share/furrow")},
        // A relative XDG_DATA_HOME is to be ignored.
        {std::nullopt, "rel/data", "/home/a", path("/home/a/.local/share/furrow")},
        {std::nullopt, "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveDataFolder(c.option, c.xdg, c.home), c.expected) << c.xdg << " | " << c.home;
    }
}

class AddPrefsStoreTest : public test::PrefsFixture {};

TEST_F(AddPrefsStoreTest, TheEngineOwnsTheStoreOnTheGivenFolder) {
    const path folder = folder_ / "player2";
    {
        Engine engine;
        // Capture has to start before the store is added, since the line checked below is logged
        // by the time AddPrefsStore returns.
        engine.GetLog().StartCapture();
        engine.GetLog().Mute();
        PrefsStore& store = AddPrefsStore(engine, folder);
        EXPECT_EQ(&engine.System<PrefsStore>(), &store);
        EXPECT_EQ(store.File(), folder / PrefsStore::kFileName);
        EXPECT_TRUE(engine.GetLog().Contains("[prefs] saved progress in " + store.File().string()));
        store.SetInt("TotalEarning", 70);
    }
    EXPECT_EQ(PrefsStore(folder, log_).GetInt("TotalEarning"), 70);
}

TEST_F(AddPrefsStoreTest, WithoutAnyFolderTheGamePlaysOnMemory) {
    PrefsStore store(path(), log_);
    EXPECT_FALSE(store.IsSaving());
    store.SetInt("TotalEarning", 5);
    EXPECT_EQ(store.GetInt("TotalEarning"), 5);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log_.Contains("[prefs] not saving: there is no data folder"));
    // The file name alone is a relative path, so this looks in the working directory, where
    // joining an empty folder with it would point.
    EXPECT_FALSE(std::filesystem::exists(PrefsStore::kFileName));
}

}  // namespace
}  // namespace furrow
