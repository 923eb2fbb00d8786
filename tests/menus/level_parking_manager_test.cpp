// Where the parking level list differs from the career one, on the shipped prefab: its own keys,
// its own static and scene, and the button that replays the last parking level at once.
#include <gtest/gtest.h>

#include <string>

#include "level_list_fixture.h"
#include "progress/prefs_keys.h"

namespace furrow::test {
namespace {

constexpr const char* kList = "parkingLevelList";

class LevelParkingManagerTest : public LevelListFixture {};

TEST_F(LevelParkingManagerTest, ReadsTheParkingCountAndStarsOnly) {
    prefs_->SetInt(PrefsKeys::UnlockedLevel, 20);
    prefs_->SetInt(PrefsKeys::UnlockedLevelParking, 4);
    for (int level = 1; level <= 20; ++level) {
        prefs_->SetInt(PrefsKeys::Star(level), 3);
    }
    prefs_->SetInt(PrefsKeys::Starx(2), 2);
    prefs_->SetInt(PrefsKeys::Starx(9), 3);
    Open(kList);
    for (int level = 1; level <= 20; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Shown(Button(kList, level) + "/levelLocked"), level > 4);
        EXPECT_EQ(Shown(Button(kList, level) + "/completeButton"), level < 4);
        EXPECT_EQ(StarsShown(kList, level), level == 2 ? 2 : 0);
    }
}

TEST_F(LevelParkingManagerTest, OpenLevelLoadsTheParkingSceneWithItsOwnNumber) {
    StartAds();
    prefs_->SetInt(PrefsKeys::UnlockedLevelParking, 3);
    LevelManager::levelNumber = 7;
    Open(kList);
    Press(Button(kList, 5));
    EXPECT_TRUE(Shown("**/parkingLevelList/lockLevelPanel"));
    Press("**/parkingLevelList/lockLevelPanel/box/OkButtonClick");
    Press(Button(kList, 3));
    EXPECT_TRUE(Shown("**/parkingLevelList/loading"));
    EXPECT_EQ(AdEvents("level_load"), 1);
    EXPECT_EQ(FinishLoad(), "ParkingMode");
    EXPECT_EQ(LevelParkingManager::levelNumber, 3);
    EXPECT_EQ(LevelManager::levelNumber, 7) << "the career static is not the parking list's";
}

// Continue plays the chosen level when it is open, else the highest open one: a locked level
// tapped before (its notice closed with OK) or the 21 that Next after level 20 leaves.
TEST_F(LevelParkingManagerTest, TapToLoadPlaysTheChosenLevelOrTheHighestOpenOne) {
    struct Case {
        int unlocked;
        int chosen;
        int tappedLocked;  // 0: none
        int played;
    };
    StartAds();
    for (const Case& test :
         {Case{2, 1, 20, 1}, Case{2, 6, 0, 2}, Case{5, 3, 0, 3}, Case{20, 21, 0, 20}, Case{0, 4, 0, 1}}) {
        SCOPED_TRACE(test.chosen);
        prefs_->SetInt(PrefsKeys::UnlockedLevelParking, test.unlocked);
        LevelParkingManager::levelNumber = test.chosen;
        Open(kList);
        if (test.tappedLocked != 0) {
            Press(Button(kList, test.tappedLocked));
            Press("**/parkingLevelList/lockLevelPanel/box/OkButtonClick");
        }
        Press("**/parkingLevelList/TapToLoadButton");
        EXPECT_FALSE(Shown("**/parkingLevelList/loading"));
        EXPECT_FALSE(Shown("**/parkingLevelList/lockLevelPanel"));
        EXPECT_EQ(AdEvents("level_load"), 0);
        EXPECT_EQ(Network().FullScreen(), nullptr);
        EXPECT_EQ(FinishLoad(), "ParkingMode");
        EXPECT_EQ(LevelParkingManager::levelNumber, test.played);
    }
}

}  // namespace
}  // namespace furrow::test
