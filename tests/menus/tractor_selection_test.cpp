// The garage: the start-up of each showing, browsing and its wrap rules, the speed, power and
// brakes bars, buying with the saved cash, owned keys of every origin, Next behind the loading bar
// (whatever panel a button names), Back to the home scene, and an index the scene has no model for.
#include "menus/tractor_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/tractor_info.h"
#include "monetization/ads_fixture.h"
#include "platform/missing_reference.h"
#include "platform/render/particle_effect.h"
#include "platform/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "progress/prefs_keys.h"

namespace furrow::test {
namespace {

// The numbers of one tractor, used both to fill the models and as the expected values of the bars.
struct Specs {
    int speed;
    int power;
    int brakes;
    int price;
};

// Gives each index its own numbers, so a bar or price taken from the wrong tractor shows up. Index
// 2 gives speed 26, power 50, brakes 54 and price 3000; index 5 gives 35, 65, 60 and 6000, still
// within a bar of 100.
Specs SpecsOf(int index) {
    return {20 + 3 * index, 40 + 5 * index, 50 + 2 * index, 1000 * (index + 1)};
}

// A garage panel built in code, hidden until Open, with `models` tractors whose numbers come from
// SpecsOf; the mode selection panel it opens and a panel no button should reach stand beside it.
// The services (store, loader over a build with an empty "HomeScene", ads) are the ads fixture's.
class TractorSelectionTest : public AdsFixture {
protected:
    // The length of the loading bar's run in game time; the tests wait this long plus a margin of
    // 0.2 seconds.
    static constexpr float kLoadSeconds = 1;

    TractorSelectionTest() {
        // The chosen index is static and outlives the garage, so it is reset before and after each
        // test to keep one test's choice out of the next.
        TractorSelection::tractorIndex = 0;
        AddServices();
    }
    ~TractorSelectionTest() override { TractorSelection::tractorIndex = 0; }

    // Wires a whole garage but does not show it, so a test can still change fields or saved keys
    // before Open.
    void Build(int models = 6) {
        Scene& scene = engine_.GetScene();
        modePanel_ = &scene.CreateObject("modeSelectionPanel");
        modePanel_->SetActive(false);
        otherPanel_ = &scene.CreateObject("careerLevelList");
        otherPanel_->SetActive(false);
        panel_ = &scene.CreateObject("garagePanel");
        // The panel must be inactive before the component is added, as its start-up runs on being
        // shown and needs the references set below.
        panel_->SetActive(false);
        garage_ = &panel_->AddComponent<TractorSelection>();
        TractorSelection& g = *garage_;
        g.currentPanel = *panel_;
        g.nextPanel = *modePanel_;
        g.loadingPanel = Hidden("loadingPanel");
        g.price = Hidden("price");
        g.lockedImage = Hidden("lockedImage");
        g.insufficientCashPanel = Hidden("insufficientCashPanel");
        g.unlockPanel = Hidden("unlockPanel");
        g.buyButton = panel_->CreateChild("buyButton");
        g.leftArrow = panel_->CreateChild("leftArrow");
        g.rightArrow = panel_->CreateChild("rightArrow");
        SceneObject& showroom = panel_->CreateChild("GarageShowroom");
        for (int i = 0; i < models; ++i) {
            SceneObject& model = showroom.CreateChild("Tractor" + std::to_string(i));
            auto& info = model.AddComponent<TractorInfo>();
            const Specs specs = SpecsOf(i);
            info.speed = specs.speed;
            info.power = specs.power;
            info.brakes = specs.brakes;
            info.price = specs.price;
            // The position in this list is the tractor's index, so the models must be added in the
            // order of SpecsOf.
            g.farmTractor.emplace_back(model);
        }
        g.loaderSlider = Bar("loaderSlider");
        g.speedBar = Bar("speedBar");
        g.powerBar = Bar("powerBar");
        g.brakesBar = Bar("brakesBar");
        g.timeToLoad = kLoadSeconds;
        g.percent = Label("percent");
        g.Earning = Label("Earning");
        g.Cash = Label("Cash");
        // A marker that shows whether a showing or a browse wrote the price text.
        g.Cash->text = "before";
        auto& vfx = showroom.CreateChild("tractorVFX").AddComponent<ParticleEffect>();
        // With play on awake off, a playing effect later on can be put down to the browse.
        vfx.playOnAwake = false;
        g.tractorVFX = vfx;
    }

    // The home menu shows the garage with the tractor at `index` chosen.
    TractorSelection& Open(int index = 0, int models = 6) {
        // Builds once and keeps the garage after that. A different `models` count takes effect
        // only after Remove has cleared garage_.
        if (garage_ == nullptr) {
            Build(models);
        }
        // The index must be set before the panel is activated, because the showing reads it at
        // that moment. A panel that is already active gets no new showing, so tests that reopen
        // the garage hide it first.
        TractorSelection::tractorIndex = index;
        panel_->SetActive(true);
        return *garage_;
    }

    SceneObject& Hidden(const std::string& name) {
        SceneObject& object = panel_->CreateChild(name);
        object.SetActive(false);
        return object;
    }
    Slider& Bar(const std::string& name) {
        auto& bar = panel_->CreateChild(name).AddComponent<Slider>();
        // Leaves room for the highest test number, 65, and for a full loading bar without
        // clamping.
        bar.maxValue = 100;
        return bar;
    }
    TextLabel& Label(const std::string& name) { return panel_->CreateChild(name).AddComponent<TextLabel>(); }

    // Lists every model whose own active flag is set, so a test can see two models left on at once
    // as well as none. The flag does not depend on whether the panel around it is shown.
    std::vector<int> ShownModels() const {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(garage_->farmTractor.size()); ++i) {
            if (garage_->farmTractor[static_cast<std::size_t>(i)]->ActiveSelf()) {
                shown.push_back(i);
            }
        }
        return shown;
    }
    // The price is filled with 0 because no bar shows it, and ExpectBars leaves it out.
    Specs Bars() const {
        return {static_cast<int>(garage_->speedBar->Value()), static_cast<int>(garage_->powerBar->Value()),
                static_cast<int>(garage_->brakesBar->Value()), 0};
    }
    static void ExpectBars(const Specs& bars, int index) {
        const Specs expected = SpecsOf(index);
        EXPECT_EQ(bars.speed, expected.speed);
        EXPECT_EQ(bars.power, expected.power);
        EXPECT_EQ(bars.brakes, expected.brakes);
    }
    // The saved ownership value for one tractor: 0 means locked and other values mean owned,
    // however it was obtained.
    int Key(int index) const { return prefs_->GetInt(PrefsKeys::farmTractor(index)); }
    void SetKey(int index, int value) { prefs_->SetInt(PrefsKeys::farmTractor(index), value); }
    int Selected() const { return prefs_->GetInt(PrefsKeys::SelectedTractor); }
    void SetCash(int cash) { prefs_->SetInt(PrefsKeys::TotalEarning, cash); }
    int StoredCash() const { return prefs_->GetInt(PrefsKeys::TotalEarning); }
    bool On(const Ref<SceneObject>& object) const { return object->ActiveSelf(); }
    Log& GetLog() { return engine_.GetLog(); }
    // Removes the garage and its neighbours, for a case with another scene.
    void Remove() {
        // The pointers are null before the first Build, so Remove can also be called at the start
        // of a case.
        for (SceneObject* object : {panel_, modePanel_, otherPanel_}) {
            if (object != nullptr) {
                engine_.GetScene().Destroy(*object);
            }
        }
        // Carries out the destruction now instead of at a later point of the frame, so the next
        // Build does not stand beside the old panels of the same names.
        engine_.GetScene().FlushDestroys();
        panel_ = modePanel_ = otherPanel_ = nullptr;
        // Clearing the pointer is what makes the next Open build again.
        garage_ = nullptr;
    }

    SceneObject* panel_ = nullptr;
    SceneObject* modePanel_ = nullptr;
    SceneObject* otherPanel_ = nullptr;
    TractorSelection* garage_ = nullptr;
};

// The free first tractor becomes owned when shown; any other chosen tractor is shown only when it
// is owned (bought, or a milestone's), and one that is not falls back to the free one untouched.
TEST_F(TractorSelectionTest, EachShowingShowsTheChosenOwnedTractorWithTheLeftArrowHidden) {
    struct Case {
        int index;
        int key;
        int shown;
    };
    // The three cases are the free tractor with no key yet, an owned one with key 3, and a locked
    // one. In the last, index 5 with key 0 falls back to 0.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 3, 3}, Case{5, 0, 0}}) {
        SCOPED_TRACE("tractorIndex " + std::to_string(c.index));
        // Hides the garage left open by the case before, so that Open causes a new showing.
        if (garage_ != nullptr) {
            panel_->SetActive(false);
        }
        SetCash(1234);
        // A stored 4 makes the later check for 1 mean that the showing reset the selection.
        prefs_->SetInt(PrefsKeys::SelectedTractor, 4);
        SetKey(c.index, c.key);
        TractorSelection& garage = Open(c.index);
        EXPECT_EQ(TractorSelection::instance, &garage);
        EXPECT_FALSE(On(garage.leftArrow));
        EXPECT_TRUE(On(garage.rightArrow));
        EXPECT_EQ(TractorSelection::tractorIndex, c.shown);
        EXPECT_EQ(ShownModels(), std::vector<int>{c.shown});
        EXPECT_EQ(Key(c.index), c.index == 0 ? 1 : c.key) << "only the free tractor is handed over";
        EXPECT_EQ(Selected(), 1);
        EXPECT_FALSE(On(garage.lockedImage));
        EXPECT_FALSE(On(garage.buyButton));
        EXPECT_EQ(garage.Cash->text, "before") << "the price text waits for the first browse";
        // The bars move to their numbers over time; 0.6 seconds is enough for them to arrive.
        TickSeconds(0.6);
        ExpectBars(Bars(), c.shown);
        EXPECT_EQ(garage.Earning->text, "1234");
    }
}

// Browse to a locked tractor and leave: the chosen tractor stays the last owned one on show, so
// the next showing offers the locked one for sale instead of handing it over.
TEST_F(TractorSelectionTest, LeavingOnALockedTractorKeepsTheLastOwnedChoice) {
    // Tractor 2 is owned while 3 and 4 keep the key 0, so the two steps right end on a locked one.
    SetKey(2, 1);
    TractorSelection& garage = Open(2);
    garage.RightButtonFun();
    garage.RightButtonFun();
    ASSERT_EQ(TractorSelection::tractorIndex, 4);
    ASSERT_TRUE(On(garage.lockedImage));
    garage.Back();
    EXPECT_EQ(TractorSelection::tractorIndex, 2);

    // Shown again before a frame has passed, so the home load begun by Back has not replaced the
    // scene yet.
    panel_->SetActive(false);
    panel_->SetActive(true);
    EXPECT_EQ(ShownModels(), std::vector<int>{2});
    EXPECT_EQ(Key(4), 0);
    EXPECT_EQ(StoredCash(), 0);
}

TEST_F(TractorSelectionTest, BrowsingWrapsAndShowsTheArrivingTractorWithItsBarsLockAndPrice) {
    struct Case {
        int from;
        bool right;
        int to;
        bool leftArrow;
        bool rightArrow;
        const char* logLine;  // nullptr when the index wraps
    };
    // A wrap, 0 to 5 or 5 to 0, leaves both arrows on and logs no step. A plain step onto an end
    // hides the arrow on that side: 4 to 5 hides the right one and 1 to 0 the left one.
    const Case cases[] = {
        {0, false, 5, true, true, nullptr},
        {5, true, 0, true, true, nullptr},
        {4, true, 5, true, false, "tractor plus plus 5"},
        {1, false, 0, false, true, "tractor -- 0"},
        {2, true, 3, true, true, "tractor plus plus 3"},
    };
    // Built before the loop, because the first pass already hides panel_.
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + (c.right ? " right" : " left"));
        panel_->SetActive(false);
        // Opening on tractor 0 writes its key, and earlier cases leave keys behind. Clearing all
        // six makes the arriving tractor locked in each case, even the free one.
        for (int i = 0; i < 6; ++i) {
            SetKey(i, 0);
        }
        SetKey(c.from, 1);  // the garage opens on an owned tractor
        TractorSelection& garage = Open(c.from);
        TickSeconds(0.6);
        // Lines from the opening must not be counted as lines of the browse.
        GetLog().ClearCaptured();
        c.right ? garage.RightButtonFun() : garage.LeftButtonFun();
        EXPECT_EQ(TractorSelection::tractorIndex, c.to);
        EXPECT_EQ(ShownModels(), std::vector<int>{c.to});
        EXPECT_EQ(On(garage.leftArrow), c.leftArrow);
        EXPECT_EQ(On(garage.rightArrow), c.rightArrow);
        EXPECT_TRUE(garage.tractorVFX->IsPlaying());
        EXPECT_EQ(garage.Cash->text, std::to_string(SpecsOf(c.to).price));
        EXPECT_TRUE(On(garage.lockedImage)) << "the arriving tractor is not owned";
        EXPECT_TRUE(On(garage.buyButton));
        EXPECT_TRUE(On(garage.price));
        EXPECT_EQ(Key(c.to), 0) << "browsing buys nothing";
        EXPECT_EQ(GetLog().Count("tractor -- ") + GetLog().Count("tractor plus plus "), c.logLine ? 1 : 0);
        if (c.logLine != nullptr) {
            EXPECT_TRUE(GetLog().Contains(c.logLine));
        }
        // Browsing right logs the number of models, on a wrap too; browsing left does not.
        EXPECT_EQ(GetLog().Contains("farmTractor.length 6"), c.right);
        TickSeconds(0.6);
        ExpectBars(Bars(), c.to);
    }
}

TEST_F(TractorSelectionTest, ASecondBrowseWhileTheBarsMoveHeadsForTheNewNumbers) {
    TractorSelection& garage = Open(0);
    TickSeconds(0.6);
    garage.RightButtonFun();
    // After 0.2 seconds the bars may still be on their way to tractor 1. If that first move went
    // on beside the second, it could leave speed at 23 instead of 26.
    TickSeconds(0.2);
    garage.RightButtonFun();
    TickSeconds(0.6);
    ExpectBars(Bars(), 2);
}

TEST_F(TractorSelectionTest, BuyingNeedsTheFullPriceAndAnUnownedTractor) {
    struct Case {
        const char* name;
        int cash;
        int key;
        bool bought;
    };
    const int price = SpecsOf(1).price;
    // The price of tractor 1 is 2000, so the cases hold 2000, 1999 and 6000. The last has cash to
    // spare and is refused for its key alone.
    const Case cases[] = {
        {"cash equal to the price", price, 0, true},
        {"one below the price", price - 1, 0, false},
        {"already owned", price * 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (garage_ != nullptr) {
            panel_->SetActive(false);
        }
        TractorSelection& garage = Open(0);
        garage.RightButtonFun();
        // Key and cash are set after the browse, so BuyButton has to read the saved values rather
        // than rely on what the browse displayed.
        SetKey(1, c.key);
        SetCash(c.cash);
        garage.insufficientCashPanel->SetActive(false);
        // The first case leaves tractor 1 owned, so the next browse to it hides the button.
        // Turning it on here gives the check after the purchase the same start in each case.
        garage.buyButton->SetActive(true);

        garage.BuyButton();
        // Both refusals open this panel, the one for an owned tractor included.
        EXPECT_EQ(On(garage.insufficientCashPanel), !c.bought);
        EXPECT_EQ(StoredCash(), c.bought ? c.cash - price : c.cash);
        EXPECT_EQ(Key(1), c.bought ? 1 : c.key);
        EXPECT_EQ(On(garage.buyButton), !c.bought);
        if (c.bought) {
            EXPECT_EQ(garage.Earning->text, std::to_string(c.cash - price));
            EXPECT_FALSE(On(garage.lockedImage)) << "a bought tractor shows as owned at once";
            EXPECT_FALSE(On(garage.price));
        }
        // Also called after a purchase, when the panel is closed already, and must leave it
        // closed.
        garage.OK();
        EXPECT_FALSE(On(garage.insufficientCashPanel));
    }
}

TEST_F(TractorSelectionTest, NextOnALockedTractorOffersItAndYesBuysItAndDropsTheLock) {
    TractorSelection& garage = Open(0);
    garage.RightButtonFun();
    // The 5 above the price of 2000 tells a correct charge, with 5 left, from one that just
    // empties the account.
    SetCash(SpecsOf(1).price + 5);

    garage.Next();
    EXPECT_TRUE(On(garage.unlockPanel));
    EXPECT_FALSE(On(garage.loadingPanel));
    EXPECT_EQ(Selected(), 1);
    // Declining must leave the lock and the cash as they were, so that the second Next can make
    // the same offer again.
    garage.NO();
    EXPECT_FALSE(On(garage.unlockPanel));
    EXPECT_TRUE(On(garage.lockedImage));
    EXPECT_EQ(StoredCash(), SpecsOf(1).price + 5);

    garage.Next();
    garage.Yes();
    EXPECT_FALSE(On(garage.unlockPanel));
    EXPECT_FALSE(On(garage.lockedImage));
    EXPECT_FALSE(On(garage.buyButton));
    EXPECT_EQ(Key(1), 1);
    EXPECT_EQ(StoredCash(), 5);
    EXPECT_FALSE(On(garage.price)) << "an owned tractor shows no price tag";
}

TEST_F(TractorSelectionTest, EveryNonzeroKeyCountsAsOwnedAndNextAcceptsIt) {
    // Buying in the garage writes 1. These values stand for other ways of getting a tractor, and a
    // test for exactly 1 would wrongly lock them.
    for (const int value : {2, 3, 4, 5}) {
        SCOPED_TRACE("farmTractor1 = " + std::to_string(value));
        // The pass before ended with the mode panel open. Closing it and the loading panel makes
        // the checks below depend on this pass's Next.
        if (garage_ != nullptr) {
            panel_->SetActive(false);
            modePanel_->SetActive(false);
            garage_->loadingPanel->SetActive(false);
        }
        SetKey(1, value);
        TractorSelection& garage = Open(0);
        garage.RightButtonFun();
        EXPECT_FALSE(On(garage.lockedImage));
        EXPECT_FALSE(On(garage.buyButton));
        garage.Next();
        EXPECT_FALSE(On(garage.unlockPanel));
        EXPECT_TRUE(On(garage.loadingPanel));
        // The saved selection is the index plus one, so tractor 1 is stored as 2.
        EXPECT_EQ(Selected(), 2);
        EXPECT_EQ(Key(1), value) << "choosing a tractor keeps how it was obtained";
        TickSeconds(kLoadSeconds + 0.2);
        EXPECT_TRUE(modePanel_->ActiveSelf());
    }
}

TEST_F(TractorSelectionTest, NextFillsTheBarThenOpensTheNextPanelAndReopeningResetsTheChoice) {
    TractorSelection& garage = Open(0);
    garage.RightButtonFun();
    garage.RightButtonFun();
    // Set after the browse, when tractor 2 was still shown as locked: Next goes by the saved key,
    // not by the lock on screen.
    SetKey(2, 1);
    garage.Next();
    EXPECT_EQ(Selected(), 3);
    // Halfway through the run the bar must be strictly between its ends, which rules out a jump
    // straight to full.
    TickSeconds(kLoadSeconds / 2);
    EXPECT_GT(garage.loaderSlider->Value(), 0);
    EXPECT_LT(garage.loaderSlider->Value(), 100);
    EXPECT_FALSE(modePanel_->ActiveSelf());
    TickSeconds(kLoadSeconds / 2 + 0.2);
    EXPECT_TRUE(modePanel_->ActiveSelf());
    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_FALSE(On(garage.loadingPanel));
    EXPECT_EQ(garage.percent->text, " 100 %");
    EXPECT_EQ(TractorSelection::tractorIndex, 2) << "the confirmed tractor is the one both modes drive";

    // Reopening puts the saved selection back to 1 but keeps the static index, so the confirmed
    // tractor 2 is still the one on show.
    panel_->SetActive(true);
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(ShownModels(), std::vector<int>{2});
}

TEST_F(TractorSelectionTest, NextWithoutANextPanelNamesTheFieldAndLeavesTheGarageOpen) {
    Build();
    // Cleared between Build and Open, since Build wires the field and Open would otherwise show a
    // complete garage.
    garage_->nextPanel = nullptr;
    TractorSelection& garage = Open(0);
    // Called directly instead of through a button, so the exception reaches the test. The checks
    // after it show that the missing panel is noticed before the loading panel opens or the
    // selection is saved.
    try {
        garage.Next();
        ADD_FAILURE() << "Next went on without a panel to open";
    } catch (const MissingReference& missing) {
        EXPECT_EQ(missing.Field(), "nextPanel");
    }
    EXPECT_FALSE(On(garage.loadingPanel));
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(panel_->ActiveSelf());
}

TEST_F(TractorSelectionTest, DoLoadingAnimationOpensTheNextPanelWhateverPanelItIsGivenAndShowsNoBanner) {
    MakeManager();
    StartFrame();
    // Gives the ads time to put up their usual banners, so the count taken next is a steady base.
    TickSeconds(4);
    const std::size_t banners = Network().VisibleBanners().size();
    TractorSelection& garage = Open(0);

    // Passes a panel that is not nextPanel, to show that the argument does not decide which one
    // opens.
    garage.DoLoadingAnimation(Ref<SceneObject>(*otherPanel_));
    // Five steps of 0.1 seconds cover half the load, and the wait after the loop covers the rest
    // plus a margin.
    for (int frame = 0; frame < 5; ++frame) {
        TickSeconds(0.1);
        EXPECT_EQ(Network().VisibleBanners().size(), banners) << "the garage switch shows no large banner";
    }
    EXPECT_FALSE(modePanel_->ActiveSelf());
    TickSeconds(kLoadSeconds / 2 + 0.2);
    EXPECT_TRUE(modePanel_->ActiveSelf());
    EXPECT_FALSE(otherPanel_->ActiveSelf());
    EXPECT_FALSE(panel_->ActiveSelf());
    EXPECT_FALSE(On(garage.loadingPanel));
    EXPECT_EQ(garage.loaderSlider->Value(), 100);
    EXPECT_EQ(Network().VisibleBanners().size(), banners);
}

TEST_F(TractorSelectionTest, BackLoadsTheHomeSceneWithTheBarFollowingAndNoLoadingPanel) {
    TractorSelection& garage = Open(0);
    // Must be on before Back, or the load could finish by itself and skip the halfway state.
    loader_->SetManualBackground(true);
    garage.Back();
    loader_->RunBackground(0.5f);
    engine_.Tick(0.1);
    // Back uses the direct form with its bar scale of 112, so 0.5 gives 56, while the text shows
    // plain progress as "50 %".
    EXPECT_EQ(garage.loaderSlider->Value(), 56);
    EXPECT_EQ(garage.percent->text, "50 %");
    EXPECT_FALSE(On(garage.loadingPanel));
    loader_->RunBackground();
    engine_.Tick(0.1);
    engine_.Tick(0.1);
    EXPECT_EQ(loader_->ActiveSceneName(), "HomeScene");
}

TEST_F(TractorSelectionTest, AnIndexWithoutAModelIsReportedAndBrowsingOnRecovers) {
    struct Case {
        const char* name;
        int models;
        int openAt;
        // Browses left from `openAt` (to the fixed index 5) instead of opening on the missing index.
        bool browseLeft;
        const char* error;
    };
    // The first and last cases fail while the garage opens, the middle one while it browses. Index
    // 7 is out of range even with the full six models, so the fixed wrap to 5 is not the only way
    // to miss.
    const Case cases[] = {
        {"opened on index 5 of three models", 3, 5, false, "OnEnable: farmTractor has no entry 5 (it has 3)"},
        {"left from 0 with three models", 3, 0, true, "LeftButtonFun: farmTractor has no entry 5 (it has 3)"},
        {"a milestone index the scene lacks", 6, 7, false, "OnEnable: farmTractor has no entry 7 (it has 6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases differ in their number of models, and Open would keep the old garage if it
        // were still there.
        Remove();
        GetLog().ClearCaptured();
        // Saved keys outlive Remove, so a key written for one case would otherwise still count in
        // the next.
        SetKey(5, 0);
        SetKey(7, 0);
        if (!c.browseLeft) {
            SetKey(c.openAt, 3);  // owned, as a milestone leaves it
        }
        TractorSelection& garage = Open(c.openAt, c.models);
        if (c.browseLeft) {
            // Buttons call operations inside the engine's guard, which logs what they throw.
            garage.leftArrow->SetActive(true);
            Button& left = garage.leftArrow->AddComponent<Button>();
            left.AddBinding(*panel_, "TractorSelection.LeftButtonFun");
            left.Press();
        }
        // The failed step keeps the missing index, 5 or 7 here, and browsing on starts from it.
        const int missing = TractorSelection::tractorIndex;
        EXPECT_TRUE(GetLog().Contains(std::string("garagePanel:TractorSelection ") + c.error))
            << (GetLog().Captured().empty() ? "" : GetLog().Captured().back().text);
        // The key must be what the case set up: 0 after the browse, 3 where the tractor was owned
        // from the start.
        EXPECT_EQ(Key(missing), c.browseLeft ? 0 : 3) << "no key written for a tractor the scene lacks";
        EXPECT_TRUE(ShownModels().empty());
        EXPECT_TRUE(On(garage.rightArrow));
        TickSeconds(0.2);

        // A missing index lies past the last model, so a step right wraps to 0 and the garage
        // shows a tractor again without being reopened.
        garage.RightButtonFun();
        EXPECT_EQ(TractorSelection::tractorIndex, 0);
        EXPECT_EQ(ShownModels(), std::vector<int>{0});
        EXPECT_EQ(garage.Cash->text, std::to_string(SpecsOf(0).price));
    }
}

}  // namespace
}  // namespace furrow::test
