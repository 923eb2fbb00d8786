// The home menu: the garage button of the very first start, the cash read once, the first Play
// straight into the career through the gated switch, every later Play into the garage at once,
// the exit dialogue and the privacy page.
#include "menus/home_manager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "setup/game_types.h"
#include "menus/level_manager.h"
#include "menus/scene_switch.h"
#include "menus/tractor_selection.h"
#include "monetization/ads_fixture.h"
#include "platform/scene_object.h"
#include "platform/services/ad_network.h"
#include "platform/time.h"
#include "platform/ui/button_shortcut.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_raycaster.h"
#include "progress/cash.h"
#include "progress/prefs_keys.h"

namespace furrow::test {
namespace {

// The home panel as the scene lays it out, with the garage panel it opens, on a store and ads of
// the ads fixture. Frames are 0.1 s.
class HomeMenuTest : public AdsFixture {
protected:
    // The gate counted in 0.1 s frames, with one to spare. A gate of 3 seconds would give 31.
    static constexpr int kHoldFrames = static_cast<int>(SceneSwitch::kGateSeconds * 10) + 1;
    static constexpr const char* kPrivacy = "https://furrow.example/privacy";

    // Both values are statics that outlive the engine, so they are set here as well as in the
    // destructor. A test neither inherits them from an earlier one nor leaves them to the next.
    HomeMenuTest() {
        AddServices();
        LevelManager::levelNumber = 1;
        TractorSelection::tractorIndex = 0;
    }
    ~HomeMenuTest() override {
        LevelManager::levelNumber = 1;
        TractorSelection::tractorIndex = 0;
    }

    // A started ads manager with every format loaded.
    void StartAds() {
        MakeManager();
        StartFrame();
        TickSeconds(4);
    }

    // Builds the menu and plays its first frame, in which it starts.
    HomeManager& StartMenu() {
        // The garage comes first because the menu needs a reference to it, and it is hidden so
        // that a test can tell when the menu opens it.
        auto garage = std::make_unique<SceneObject>("garagePanel");
        garage->SetActive(false);
        garage_ = &engine_.GetScene().Adopt(std::move(garage));

        auto panel = std::make_unique<SceneObject>("homePanel");
        auto& menu = panel->AddComponent<HomeManager>();
        menu.nextPanel = *garage_;
        SceneObject& loading = panel->CreateChild("loading");
        loading.SetActive(false);
        menu.loading = loading;
        menu.loadingbar = loading.CreateChild("loadingbar").AddComponent<Slider>();
        menu.loadingbar->maxValue = 100;
        menu.percent = loading.CreateChild("percent").AddComponent<TextLabel>();
        menu.exitDialogue = panel->CreateChild("exitDialogue");
        menu.exitDialogue->SetActive(false);
        menu.tractorBtn = panel->CreateChild("tractorBtn");
        menu.earningTxt = panel->CreateChild("earningTxt").AddComponent<TextLabel>();
        menu.privacyPolicyLink = kPrivacy;
        home_ = &engine_.GetScene().Adopt(std::move(panel));
        // The menu starts within this frame. Whatever a test puts in the store, the clock or the
        // statics before StartMenu is therefore what the menu sees at its start.
        engine_.Tick(0.1);
        return menu;
    }
    // Leaves the scene as a reload of the home scene would, keeping the store.
    void ClearMenu() {
        engine_.GetScene().Destroy(*home_);
        engine_.GetScene().Destroy(*garage_);
        // Destroy only marks the objects. Flushing removes them now, so the next StartMenu does
        // not stand beside the old panels. Until then home_ and garage_ must not be used.
        engine_.GetScene().FlushDestroys();
    }

    // A missing key reads as 0, the same as a stored 0. Where the difference matters, the tests
    // ask Has as well.
    int Stored(std::string_view key) { return prefs_->GetInt(key); }
    bool Has(std::string_view key) { return prefs_->HasKey(key); }
    // Reads the child's own flag and ignores its parents, so it can still be true under a hidden
    // panel. The name must be that of an existing child.
    bool On(const char* name) { return home_->FindChild(name)->ActiveSelf(); }
    // The large banner is recognised by its medium rectangle size, so other visible banners do not
    // count.
    bool LargeBannerShown() {
        for (const auto& banner : Network().VisibleBanners()) {
            if (banner.size == AdSize::MediumRectangle) {
                return true;
            }
        }
        return false;
    }

    SceneObject* home_ = nullptr;
    SceneObject* garage_ = nullptr;
};

TEST_F(HomeMenuTest, TheGarageButtonIsMissingOnlyTheVeryFirstTime) {
    // Stands for a game left paused; the menu has to set the time scale back itself.
    engine_.GetTime().timeScale = 0;
    StartMenu();
    EXPECT_EQ(engine_.GetTime().timeScale, 1) << "the menu runs at normal speed";
    EXPECT_FALSE(On("tractorBtn"));
    EXPECT_EQ(Stored(PrefsKeys::FirstBtn), 1);

    // The scene objects are rebuilt but the store is kept, so FirstBtn is what tells the second
    // and third start from the first.
    for (int start = 2; start <= 3; ++start) {
        SCOPED_TRACE(start);
        ClearMenu();
        StartMenu();
        EXPECT_TRUE(On("tractorBtn"));
        EXPECT_EQ(Stored(PrefsKeys::FirstBtn), 1);
    }
}

TEST_F(HomeMenuTest, TheCashIsReadOnceWhenTheMenuStarts) {
    Cash::Add(*prefs_, 1234);
    HomeManager& menu = StartMenu();
    EXPECT_EQ(menu.earningTxt->text, "1234");
    // The store now holds 1734, but the label keeps the 1234 it read at the start, even after a
    // second of frames.
    Cash::Add(*prefs_, 500);
    TickSeconds(1);
    EXPECT_EQ(menu.earningTxt->text, "1234");
}

TEST_F(HomeMenuTest, TheFirstPlaySetsUpTheStartAndLoadsTheCareerBehindTheGate) {
    StartAds();
    HomeManager& menu = StartMenu();
    // Holds the career load back until RunBackground, so that the state during loading can be
    // checked first.
    loader_->SetManualBackground(true);
    menu.PlayButton();

    EXPECT_TRUE(On("loading"));
    EXPECT_FALSE(garage_->ActiveSelf()) << "the first Play skips the garage";
    EXPECT_EQ(Stored(PrefsKeys::UnlockedLevel), 1);
    EXPECT_EQ(Stored(PrefsKeys::UnlockedLevelParking), 1);
    EXPECT_EQ(Stored(PrefsKeys::farmTractor(0)), 5);
    EXPECT_EQ(Stored(PrefsKeys::FirstPlay), 1);
    // The tutorial value is 0, which a missing key would also give, so the key itself has to be
    // checked.
    EXPECT_TRUE(Has(PrefsKeys::Tutorial));
    EXPECT_EQ(Stored(PrefsKeys::Tutorial), 0);
    EXPECT_TRUE(LargeBannerShown());

    // FirstPlay is already 1 by now, and on that key alone this tap would count as a later Play
    // and open the garage. The running load has to take precedence.
    menu.PlayButton();  // a second tap while the career loads
    EXPECT_FALSE(garage_->ActiveSelf());
    EXPECT_TRUE(On("loading"));

    // The interstitial appears on the frame after the tap, not within PlayButton. This is frame 1
    // of the hold, which is why the loop below starts at 2.
    engine_.Tick(0.1);
    ASSERT_NE(Network().FullScreen(), nullptr);
    EXPECT_EQ(Network().FullScreen()->label, "play_btn");
    ASSERT_EQ(analytics_->Sent().size(), 1u) << "one interstitial for two taps";
    EXPECT_EQ(analytics_->Sent()[0].location, "play_btn");

    // The scene is ready from here on, so only the gate can be keeping it out during the following
    // frames.
    loader_->RunBackground();
    for (int frame = 2; frame <= 29; ++frame) {
        engine_.Tick(0.1);
        ASSERT_NE(loader_->ActiveSceneName(), "CareerMode") << "came in during the hold, frame " << frame;
    }
    // No check is made on the single frames here: 0.1 has no exact binary form, so the sum may
    // reach the gate a frame sooner or later. Only the state after the whole span counts.
    for (int frame = 30; frame <= kHoldFrames + 1; ++frame) {
        engine_.Tick(0.1);
    }
    EXPECT_EQ(loader_->ActiveSceneName(), "CareerMode");
    EXPECT_FALSE(LargeBannerShown());
    EXPECT_EQ(LevelManager::levelNumber, 1);
}

// The level and tractor in force when the first Play is pressed, and the tractor whose key it
// should then write.
struct StartingTractorCase {
    int levelNumber;
    int tractorIndex;
    // -1: no tractor key is written.
    int givenTractor;
};

// The parameter comes in through WithParamInterface because HomeMenuTest is already a test
// fixture; TestWithParam would add a second one as a base.
class StartingTractorTest : public HomeMenuTest, public ::testing::WithParamInterface<StartingTractorCase> {};

TEST_P(StartingTractorTest, TheFirstPlayGivesTheTractorOfTheMomentBelowLevelTwenty) {
    const StartingTractorCase& test = GetParam();
    LevelManager::levelNumber = test.levelNumber;
    TractorSelection::tractorIndex = test.tractorIndex;
    // No ads manager is started here, so this also covers a first Play without one.
    StartMenu().PlayButton();
    // All six keys are read, so a tractor given by mistake shows up too. At level 19 with tractor
    // 3, key 3 holds 5 and the others 0. At level 20 the -1 matches no index, so all six must be
    // 0.
    for (int tractor = 0; tractor < 6; ++tractor) {
        EXPECT_EQ(Stored(PrefsKeys::farmTractor(tractor)), tractor == test.givenTractor ? 5 : 0) << tractor;
    }
    EXPECT_EQ(Stored(PrefsKeys::UnlockedLevel), 1);
    EXPECT_EQ(Stored(PrefsKeys::FirstPlay), 1);
    EXPECT_TRUE(On("loading"));
}

// 19 and 20 are the two sides of the limit. Tractor 2 at level 21 shows that the index does not
// matter above it.
INSTANTIATE_TEST_SUITE_P(Levels, StartingTractorTest,
                         ::testing::Values(StartingTractorCase{1, 0, 0}, StartingTractorCase{19, 3, 3},
                                           StartingTractorCase{20, 0, -1}, StartingTractorCase{21, 2, -1}));

TEST_F(HomeMenuTest, EveryLaterPlayAndTheGarageButtonOpenTheGarageAtOnce) {
    StartAds();
    for (const char* operation : {"PlayButton", "OpenTractorSelection"}) {
        SCOPED_TRACE(operation);
        // Set before the menu starts, so that this menu never sees a first Play.
        prefs_->SetInt(PrefsKeys::FirstPlay, 1);
        HomeManager& menu = StartMenu();
        // Taken before the button is pressed, to show that the first-Play setup does not run again
        // and change it.
        const int unlocked = Stored(PrefsKeys::UnlockedLevel);
        if (std::string(operation) == "PlayButton") {
            menu.PlayButton();
        } else {
            menu.OpenTractorSelection();
        }
        EXPECT_TRUE(garage_->ActiveSelf());
        EXPECT_FALSE(home_->ActiveSelf());
        EXPECT_FALSE(On("loading"));
        EXPECT_FALSE(LargeBannerShown());
        // Waits a second longer than the gate, so an interstitial or a career load that was merely
        // delayed would have shown up by now.
        TickSeconds(SceneSwitch::kGateSeconds + 1);
        EXPECT_EQ(Network().FullScreen(), nullptr);
        EXPECT_TRUE(analytics_->Sent().empty());
        EXPECT_EQ(Stored(PrefsKeys::UnlockedLevel), unlocked);
        EXPECT_NE(loader_->ActiveSceneName(), "CareerMode");
        // The second round needs a fresh menu, because the first one is now hidden behind the
        // garage.
        ClearMenu();
    }
}

TEST_F(HomeMenuTest, TheExitDialogueQuitsOnYesAndClosesOnNo) {
    HomeManager& menu = StartMenu();
    menu.Exitbtn();
    EXPECT_TRUE(On("exitDialogue"));
    menu.NoButton();
    EXPECT_FALSE(On("exitDialogue"));
    EXPECT_FALSE(app_->QuitRequested());
    // The dialogue has to open again after a No, and only the Yes that follows asks the app to
    // quit.
    menu.Exitbtn();
    menu.YesButton();
    EXPECT_TRUE(app_->QuitRequested());
}

TEST_F(HomeMenuTest, ThePrivacyButtonOpensOnlyAWebAddress) {
    HomeManager& menu = StartMenu();
    menu.ShowPrivacy();
    ASSERT_EQ(browser_.opened.size(), 1u);
    EXPECT_EQ(browser_.opened[0], kPrivacy);

    // The count staying at 1 shows that an address of another kind is dropped before it reaches
    // the browser.
    menu.privacyPolicyLink = "file:///etc/passwd";
    menu.ShowPrivacy();
    EXPECT_EQ(browser_.opened.size(), 1u);
}

// The shipped home scene, with every shipped prefab, in a build whose play scenes are empty.
class ShippedHomeSceneTest : public HomeMenuTest {
protected:
    // The base constructors have already made the store and the asset folder that this one fills.
    // Without the environment variable the assets are looked for under the working directory.
    ShippedHomeSceneTest() {
        const char* source = std::getenv("FURROW_SOURCE_DIR");
        const std::filesystem::path shipped =
            std::filesystem::path(source != nullptr ? source : ".") / "assets";
        // Without the recursive option this copies just the files directly in the folder; prefabs
        // in subfolders would not come along.
        std::filesystem::copy(shipped / "prefabs", assets_ / "prefabs");
        std::filesystem::copy_file(shipped / "scenes/HomeScene.json", assets_ / "scenes/HomeScene.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // The types have to be known before Load, since the scene file names the components it is
        // built from.
        RegisterGameTypes(engine_.Types());
        // The day's daily reward is claimed, so that its window stays closed over the menu.
        prefs_->SetString(PrefsKeys::LastRewardTime, browser_.now.Iso8601());
    }

    // The first frame brings the scene in and the second lets its menu start. Manual background
    // work is switched on only afterwards; set earlier, it would hold back this load too.
    void Load() {
        SceneLoadHandle load = loader_->LoadScene("HomeScene");
        engine_.Tick(0.1);
        ASSERT_TRUE(load.Done());
        ASSERT_FALSE(load.Failed()) << (load.Errors().empty() ? "" : load.Errors().front().ToString());
        engine_.Tick(0.1);
        loader_->SetManualBackground(true);
    }
    // The press goes through the raycaster as a tap would, so a covered button refuses it and the
    // reason lands in the test output.
    void Press(const std::string& path) {
        const UiPressResult pressed = UiRaycaster::PressPath(engine_.GetScene(), path);
        ASSERT_TRUE(pressed) << pressed.reason;
    }
    void Back() { ButtonShortcut::PressTopMost(engine_.GetScene(), ButtonShortcut::kBack, {1280, 720}); }
    // Unlike On, this takes the parents into account. A path that leads nowhere throws, so a
    // renamed object cannot pass for a hidden one.
    bool Shown(const std::string& path) {
        SceneObject* found = engine_.GetScene().Find(path);
        if (found == nullptr) {
            throw std::runtime_error("no object at " + path);
        }
        return found->ActiveInHierarchy();
    }
};

TEST_F(ShippedHomeSceneTest, TheFirstPlayLandsInCareerLevelOneBehindTheGate) {
    StartAds();
    Load();
    EXPECT_FALSE(Shown("**/homePanel/tractorBtn"));
    Press("**/homePanel/PlayButton");
    EXPECT_TRUE(Shown("**/homePanel/loading"));
    EXPECT_EQ(Stored(PrefsKeys::FirstPlay), 1);
    EXPECT_EQ(Stored(PrefsKeys::farmTractor(0)), 5);
    // The loading panel now lies over the button, so here a second tap is stopped by the raycaster
    // before it reaches the menu.
    EXPECT_FALSE(UiRaycaster::PressPath(engine_.GetScene(), "**/homePanel/PlayButton"))
        << "under the loading panel";

    loader_->RunBackground();
    // The load is finished, yet the percentage stays at "0 %" for the first 2.9 s. No frame has
    // passed since the press, so the count starts at 1.
    for (int frame = 1; frame <= 29; ++frame) {
        engine_.Tick(0.1);
        ASSERT_EQ(loader_->ActiveSceneName(), "HomeScene") << frame;
        ASSERT_EQ(engine_.GetScene().Find("**/homePanel/loading/percent")->GetComponent<TextLabel>()->text,
                  "0 %")
            << "the bar and the text wait for the hold, frame " << frame;
    }
    for (int frame = 30; frame <= kHoldFrames + 1; ++frame) {
        engine_.Tick(0.1);
    }
    EXPECT_EQ(loader_->ActiveSceneName(), "CareerMode");
    EXPECT_EQ(LevelManager::levelNumber, 1);
    ASSERT_EQ(analytics_->Sent().size(), 1u);
    EXPECT_EQ(analytics_->Sent()[0].location, "play_btn");
}

TEST_F(ShippedHomeSceneTest, BackOpensAndClosesTheExitDialogueAndLeavesTheModeSelection) {
    // Marks the first Play as done, so that the press further down opens the garage and not the
    // career.
    prefs_->SetInt(PrefsKeys::FirstPlay, 1);
    Load();
    Back();
    EXPECT_TRUE(Shown("**/homePanel/exitDialogue"));
    Back();
    EXPECT_FALSE(Shown("**/homePanel/exitDialogue"));
    EXPECT_FALSE(app_->QuitRequested());

    // The mode selection as the garage's Next leaves it.
    Press("**/homePanel/PlayButton");
    ASSERT_FALSE(Shown("**/homePanel"));
    // The panel is switched on directly, which saves walking through the garage.
    engine_.GetScene().Find("**/modeSelectionPanel")->SetActive(true);
    StartAds();
    Back();
    EXPECT_TRUE(Shown("**/modeSelectionPanel/loadingPanel"));
    loader_->RunBackground();
    // Two frames are enough because this way back is not held by the gate.
    engine_.Tick(0.1);
    engine_.Tick(0.1);
    // The active scene had this name before Back too, so the name alone proves little. The closed
    // mode selection below is what shows that the scene was loaded afresh.
    EXPECT_EQ(loader_->ActiveSceneName(), "HomeScene");
    EXPECT_FALSE(Shown("**/modeSelectionPanel")) << "a new home scene";
}

}  // namespace
}  // namespace furrow::test
