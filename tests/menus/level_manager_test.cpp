// The career level list on the shipped prefab: which levels open, which are marked completed and
// how many stars each row shows for a stored unlock count; a locked tap, then an open one that
// loads the career scene with its own number and the "level_load" interstitial; back to the home
// scene, also by the back key; the panel switch; the time scale reset when the list first runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "level_list_fixture.h"
#include "platform/time.h"
#include "platform/ui/button_shortcut.h"
#include "progress/prefs_keys.h"

namespace furrow::test {
namespace {

constexpr const char* kList = "careerLevelList";

class LevelManagerTest : public LevelListFixture {
protected:
    LevelManager& Manager() { return *Find("**/careerLevelList").GetComponent<LevelManager>(); }
};

// Stars stored for every level, 1 to 3 in turn, so that rows of one, two and three stars and
// stars of locked levels all appear.
int StoredStars(int level) {
    return (level - 1) % 3 + 1;
}

TEST_F(LevelManagerTest, UnlockCountOpensMarksAndStarsTheLevelsUpToIt) {
    // Stored counters outside 1 to 20 read as the nearest of them: level 1 is always open.
    for (int count : {-3, 0, 1, 7, 20, 25}) {
        SCOPED_TRACE("unlock count " + std::to_string(count));
        prefs_->SetInt(PrefsKeys::UnlockedLevel, count);
        for (int level = 1; level <= 20; ++level) {
            prefs_->SetInt(PrefsKeys::Star(level), StoredStars(level));
        }
        Open(kList);
        const int open = std::clamp(count, 1, 20);
        for (int level = 1; level <= 20; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            const std::string button = Button(kList, level);
            EXPECT_EQ(Shown(button + "/levelLocked"), level > open);
            // The highest open level is the one still to play; beyond the list there is none.
            EXPECT_EQ(Shown(button + "/completeButton"), level < open);
            EXPECT_EQ(StarsShown(kList, level), level <= open ? StoredStars(level) : 0);
        }
        if (count == 1) {
            EXPECT_TRUE(Shown(Button(kList, 1) + "/stars/star1")) << "one star is the first image";
        }
    }
}

TEST_F(LevelManagerTest, EveryLockedButtonShowsTheNoticeAndLeavesTheChosenLevel) {
    prefs_->SetInt(PrefsKeys::UnlockedLevel, 1);
    LevelManager::levelNumber = 1;
    Open(kList);
    for (int level = 2; level <= 20; ++level) {
        SCOPED_TRACE(level);
        Press(Button(kList, level));
        EXPECT_TRUE(Shown("**/careerLevelList/lockLevelPanel"));
        EXPECT_EQ(LevelManager::levelNumber, 1) << "a locked level never becomes the one to play";
        EXPECT_EQ(Manager().levelNum, level);
        Press("**/careerLevelList/lockLevelPanel/box/OkButtonClick");
        EXPECT_FALSE(Shown("**/careerLevelList/lockLevelPanel"));
    }
    EXPECT_FALSE(Shown("**/careerLevelList/loading"));
    EXPECT_EQ(FinishLoad(), "HomeScene") << "nothing was loading";
}

TEST_F(LevelManagerTest, LockedThenOpenTapLoadsTheCareerSceneWithTheOpenLevelAndTheInterstitial) {
    StartAds();
    prefs_->SetInt(PrefsKeys::UnlockedLevel, 5);
    Open(kList);
    Press(Button(kList, 9));
    EXPECT_TRUE(Shown("**/careerLevelList/lockLevelPanel"));
    EXPECT_EQ(AdEvents("level_load"), 0);
    Press("**/careerLevelList/lockLevelPanel/box/OkButtonClick");

    Press(Button(kList, 4));
    EXPECT_EQ(LevelManager::levelNumber, 4);
    EXPECT_FALSE(Shown("**/careerLevelList/lockLevelPanel"));
    EXPECT_TRUE(Shown("**/careerLevelList/loading"));
    EXPECT_EQ(AdEvents("level_load"), 1);
    EXPECT_NE(Network().FullScreen(), nullptr) << "the interstitial is on screen";

    Manager().LoadLevel(2);  // a second tap while the career scene loads
    EXPECT_EQ(LevelManager::levelNumber, 4);
    EXPECT_EQ(AdEvents("level_load"), 1);

    loader_->RunBackground(0.5f);
    Frame();
    EXPECT_EQ(Find("**/careerLevelList/loading/loadingbar").GetComponent<Slider>()->Value(), 56);
    EXPECT_EQ(Find("**/careerLevelList/loading/percent").GetComponent<TextLabel>()->text, "50 %");
    EXPECT_EQ(FinishLoad(), "CareerMode");
    EXPECT_EQ(LevelManager::levelNumber, 4);
}

TEST_F(LevelManagerTest, BackShowsTheLoadingPanelAndReloadsTheHomeSceneWithoutAnAd) {
    StartAds();
    prefs_->SetInt(PrefsKeys::UnlockedLevel, 3);
    Open(kList);
    Press("**/careerLevelList/BackButton");
    EXPECT_TRUE(Shown("**/careerLevelList/loading"));
    EXPECT_EQ(Network().FullScreen(), nullptr);
    EXPECT_EQ(FinishLoad(), "HomeScene");
    EXPECT_EQ(engine_.GetScene().Find("**/careerLevelList"), nullptr)
        << "the home scene of the build came in";
    EXPECT_EQ(LevelManager::levelNumber, 1);
}

TEST_F(LevelManagerTest, BackKeyClosesTheLockNoticeFirstAndThenLeavesTheList) {
    Open(kList);
    Press(Button(kList, 6));
    ASSERT_TRUE(Shown("**/careerLevelList/lockLevelPanel"));
    EXPECT_TRUE(ButtonShortcut::PressTopMost(engine_.GetScene(), ButtonShortcut::kBack, {1280, 720}));
    EXPECT_FALSE(Shown("**/careerLevelList/lockLevelPanel"));
    EXPECT_FALSE(Shown("**/careerLevelList/loading"));
    EXPECT_TRUE(ButtonShortcut::PressTopMost(engine_.GetScene(), ButtonShortcut::kBack, {1280, 720}));
    EXPECT_TRUE(Shown("**/careerLevelList/loading"));
    EXPECT_EQ(FinishLoad(), "HomeScene");
}

TEST_F(LevelManagerTest, PanelSwitchFillsTheListsBarThenOpensThePanelAndClosesTheList) {
    Open(kList);
    Manager().timeToLoad = 0.5f;
    Slider& bar = *Find("**/careerLevelList/loading/loadingbar").GetComponent<Slider>();
    bar.SetValue(100);
    SceneObject& garage = Find("**/garagePanel");
    Manager().DoLoadingAnimationForNext(Ref<SceneObject>(garage));
    EXPECT_EQ(bar.Value(), 0) << "the reset form starts from an empty bar";
    Frame(7);
    EXPECT_EQ(bar.Value(), 100);
    EXPECT_TRUE(garage.ActiveSelf());
    EXPECT_FALSE(Find("**/careerLevelList").ActiveSelf());
    EXPECT_FALSE(Find("**/careerLevelList/loading").ActiveSelf());
}

TEST_F(LevelManagerTest, FirstRunSetsTheTimeScaleBackToNormal) {
    engine_.GetTime().timeScale = 0;
    Open(kList);
    EXPECT_EQ(engine_.GetTime().timeScale, 1);
}

}  // namespace
}  // namespace furrow::test
