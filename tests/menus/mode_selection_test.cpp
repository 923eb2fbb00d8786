// The mode selection: each mode button opens its level list behind the loading bar and stores the
// mode, the large banner follows the panel, and Back reloads the home scene only with an ads manager.
#include "menus/mode_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "menus/general_number.h"
#include "monetization/ads_fixture.h"
#include "platform/scene_object.h"
#include "platform/services/ad_network.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "progress/prefs_keys.h"

namespace furrow::test {
namespace {

// The mode selection panel with its loading panel and the two level lists, on the services of
// the ads fixture. Frames are 0.1 s; the bar takes kLoadSeconds to fill.
class ModeSelectionTest : public AdsFixture {
protected:
    // Given to the panel as timeToLoad. Tests that wait for the switch tick 0.2 s longer, so the
    // check never depends on which frame completes the second.
    static constexpr float kLoadSeconds = 1;

    ModeSelectionTest() { AddServices(); }

    // Tests that skip this run without an ads manager, which BackButton treats differently. The
    // four seconds give the manager time to load its first ads.
    void StartAds() {
        MakeManager();
        StartFrame();
        TickSeconds(4);
    }

    // Wires both objects fully before Adopt puts them in the scene, so the component never runs
    // there with empty references. Each call overwrites panel_ and lists_, so a test that calls it
    // again destroys the earlier pair first.
    ModeSelection& ShowPanel() {
        auto lists = std::make_unique<SceneObject>("levelLists");
        for (const char* name : {"careerLevelList", "parkingLevelList"}) {
            lists->CreateChild(name).SetActive(false);
        }
        lists_ = &engine_.GetScene().Adopt(std::move(lists));

        auto panel = std::make_unique<SceneObject>("modeSelectionPanel");
        auto& selection = panel->AddComponent<ModeSelection>();
        // The order is what a mode number selects: 0 opens the career list, 1 the parking list,
        // and 2 has no entry.
        selection.levelPanels = {*lists_->FindChild("careerLevelList"),
                                 *lists_->FindChild("parkingLevelList")};
        selection.timeToLoad = kLoadSeconds;
        SceneObject& loading = panel->CreateChild("loadingPanel");
        loading.SetActive(false);
        selection.loadingPanel = loading;
        selection.loadingbar = loading.CreateChild("loadingbar").AddComponent<Slider>();
        // With a maximum of 100 the bar's value reads directly as the percentage the tests
        // compare.
        selection.loadingbar->maxValue = 100;
        selection.percent = loading.CreateChild("percent").AddComponent<TextLabel>();
        panel_ = &engine_.GetScene().Adopt(std::move(panel));
        return selection;
    }

    bool ListOn(const char* name) { return lists_->FindChild(name)->ActiveSelf(); }
    bool LoadingOn() { return panel_->FindChild("loadingPanel")->ActiveSelf(); }
    // Looks for the medium rectangle alone, so a visible banner of another size does not count.
    bool LargeBannerShown() {
        for (const auto& banner : Network().VisibleBanners()) {
            if (banner.size == AdSize::MediumRectangle) {
                return true;
            }
        }
        return false;
    }

    // Both point at objects the scene owns. After a test destroys them they are stale until the
    // next ShowPanel.
    SceneObject* panel_ = nullptr;
    SceneObject* lists_ = nullptr;
};

// Mode 2 is the case without a list: the number is still stored, but no loading panel appears and
// the mode panel stays on after the full wait.
TEST_F(ModeSelectionTest, EachModeOpensItsListAndEveryNumberIsStored) {
    struct Case {
        int modeNo;
        std::string opens;  // empty: nothing opens
    };
    for (const Case& test : {Case{0, "careerLevelList"}, Case{1, "parkingLevelList"}, Case{2, ""}}) {
        SCOPED_TRACE(test.modeNo);
        ModeSelection& selection = ShowPanel();
        selection.SelectMode(test.modeNo);
        EXPECT_EQ(prefs_->GetInt(PrefsKeys::Mode), test.modeNo);
        EXPECT_EQ(LoadingOn(), !test.opens.empty());
        TickSeconds(kLoadSeconds + 0.2);

        EXPECT_EQ(ListOn("careerLevelList"), test.opens == "careerLevelList");
        EXPECT_EQ(ListOn("parkingLevelList"), test.opens == "parkingLevelList");
        EXPECT_EQ(panel_->ActiveSelf(), test.opens.empty());
        EXPECT_FALSE(LoadingOn());
        if (!test.opens.empty()) {
            EXPECT_EQ(selection.loadingbar->Value(), 100);
            EXPECT_EQ(selection.percent->text, " 100 %");
        }
        // Removes this round's objects at once, so the next ShowPanel does not build a second
        // panel and a second set of lists beside them.
        engine_.GetScene().Destroy(*panel_);
        engine_.GetScene().Destroy(*lists_);
        engine_.GetScene().FlushDestroys();
    }
}

// Both forms start from a bar already at 100. SelectMode leaves it there, while
// DoLoadingAnimationForNext drops it to 0 and fills it again, yet both open the list only after
// the same duration.
TEST_F(ModeSelectionTest, AModeSwitchKeepsAFullBarAndTheNextVariantStartsFromZero) {
    struct Case {
        bool forNext;
        float midway;
    };
    for (const Case& test : {Case{false, 100}, Case{true, 0}}) {
        SCOPED_TRACE(test.forNext);
        ModeSelection& selection = ShowPanel();
        selection.loadingbar->SetValue(100);
        if (test.forNext) {
            selection.DoLoadingAnimationForNext(*lists_->FindChild("parkingLevelList"));
        } else {
            selection.SelectMode(1);
        }
        EXPECT_EQ(selection.loadingbar->Value(), test.midway);
        TickSeconds(kLoadSeconds / 2);
        if (test.forNext) {
            EXPECT_GT(selection.loadingbar->Value(), 0);
            EXPECT_LT(selection.loadingbar->Value(), 100);
        } else {
            EXPECT_EQ(selection.loadingbar->Value(), 100);
        }
        EXPECT_FALSE(ListOn("parkingLevelList")) << "the list waits for the whole duration";
        // Together with the first half this makes 1.2 s, just past the one-second load.
        TickSeconds(kLoadSeconds / 2 + 0.2);
        EXPECT_TRUE(ListOn("parkingLevelList"));
        engine_.GetScene().Destroy(*panel_);
        engine_.GetScene().Destroy(*lists_);
        engine_.GetScene().FlushDestroys();
    }
}

TEST_F(ModeSelectionTest, TheLargeBannerFollowsThePanel) {
    StartAds();
    ModeSelection& selection = ShowPanel();
    // The second round shows that the banner also returns after the panel was hidden once, not
    // just on its first appearance.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine_.Tick(0.1);
        EXPECT_TRUE(LargeBannerShown());
        panel_->SetActive(false);
        TickSeconds(1);  // the fresh banner has loaded, and stays hidden
        EXPECT_FALSE(LargeBannerShown());
        panel_->SetActive(true);
    }

    // The switch hides the banner, whose fresh successor is shown again once it has loaded.
    selection.SelectMode(0);
    // This has to stay shorter than kLoadSeconds: once the bar is full the panel closes and takes
    // the banner with it.
    TickSeconds(kBannerLatency + 0.1);
    EXPECT_TRUE(LargeBannerShown()) << "shown again while the bar fills";
    TickSeconds(kLoadSeconds);
    EXPECT_TRUE(ListOn("careerLevelList"));
    EXPECT_FALSE(LargeBannerShown());
}

TEST_F(ModeSelectionTest, BackReloadsTheHomeSceneOnlyWithAnAdsManager) {
    ModeSelection& selection = ShowPanel();
    loader_->SetManualBackground(true);
    selection.BackButton();
    // Runs any background load to its end, so a reload started by mistake would show up as a
    // changed active scene.
    loader_->RunBackground();
    TickSeconds(1);
    EXPECT_FALSE(LoadingOn());
    EXPECT_NE(loader_->ActiveSceneName(), "HomeScene") << "nothing happens without an ads manager";

    StartAds();
    // The panel was already on before the manager existed. Turning it off and on again makes it
    // ask for its banner now that there is one.
    panel_->SetActive(false);
    panel_->SetActive(true);
    TickSeconds(kBannerLatency + 0.1);
    ASSERT_TRUE(LargeBannerShown());
    selection.BackButton();
    EXPECT_TRUE(LoadingOn());
    EXPECT_FALSE(LargeBannerShown());
    loader_->RunBackground(0.455f);
    engine_.Tick(0.1);
    // The text is progress times 100, so 0.455 gives 45.5 with its decimal kept, while the bar
    // gets 50.96 cut to 50. The literal check below pins the format itself, apart from
    // GeneralNumber.
    EXPECT_EQ(selection.percent->text, GeneralNumber(45.5f) + " %");
    EXPECT_EQ(selection.percent->text, "45.5 %");
    EXPECT_EQ(selection.loadingbar->Value(), 50) << "0.455 x 112, truncated";
    selection.BackButton();  // a second tap while the scene loads
    loader_->RunBackground();
    engine_.Tick(0.1);
    EXPECT_EQ(loader_->ActiveSceneName(), "HomeScene");
}

}  // namespace
}  // namespace furrow::test
