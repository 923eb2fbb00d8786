#include "platform/scenes/asset_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

class AssetFolderTest : public ::testing::Test {
protected:
    // An assets folder at `relative` (a build list is what makes it one) and an executable file.
    fs::path MakeAssets(const fs::path& relative) {
        const fs::path folder = root_ / relative.string();
        fs::create_directories(folder / "scenes");
        std::ofstream(folder / "scenes" / "build.json") << "[]";
        return fs::canonical(folder);
    }
    fs::path MakeExecutable(const fs::path& relative) {
        const fs::path file = root_ / relative.string();
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "";
        return file;
    }

    test::TempFolder root_{"furrow-assets"};
};

TEST_F(AssetFolderTest, FindsTheInstalledLayoutBesideTheExecutablesFolder) {
    const fs::path assets = MakeAssets("usr/share/furrow");
    const fs::path executable = MakeExecutable("usr/games/furrow");
    EXPECT_EQ(AssetFolder::Locate("", executable), assets);

    // A link to the installed game (say, from a bin folder on the PATH) leads to the same assets.
    fs::create_directories(root_ / "home/bin");
    fs::create_symlink(executable, root_ / "home/bin/furrow");
    EXPECT_EQ(AssetFolder::Locate("", root_ / "home/bin/furrow"), assets);
}

TEST_F(AssetFolderTest, FindsTheCheckoutsAssetsAboveABuildTree) {
    const fs::path assets = MakeAssets("checkout/assets");
    EXPECT_EQ(AssetFolder::Locate("", MakeExecutable("checkout/build/dev/furrow")), assets);
    EXPECT_EQ(AssetFolder::Locate("", MakeExecutable("checkout/build/dev/tools/scene-check")), assets);
}

TEST_F(AssetFolderTest, AnExplicitSettingWinsAndNothingFoundFallsBackToTheWorkingFolder) {
    MakeAssets("usr/share/furrow");
    const fs::path executable = MakeExecutable("usr/games/furrow");
    EXPECT_EQ(AssetFolder::Locate("/elsewhere/assets", executable), "/elsewhere/assets");
    // A share/furrow without a build list is not the game's.
    fs::create_directories(root_ / "opt/share/furrow/scenes");
    EXPECT_EQ(AssetFolder::Locate("", MakeExecutable("opt/games/furrow")), "assets");
}

}  // namespace
}  // namespace furrow
