/*
 * Checks what ads look like on screen: the objects the overlay adds to the scene, their texts and
 * their rectangles. Each test creates an ad through the service, ticks the engine until its load
 * has ended, and then looks the overlay's objects up by path. House ads placed in the scene supply
 * the headline and drawing of the cards. Banners also take room away from the game, so the layout
 * tests compare the overlay's rectangles with those of an ordinary game canvas in the same window.
 */
#include "platform/services/ad_overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/services/ad_service.h"
#include "platform/services/house_ad.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_layout.h"
#include "support/shipped_strings.h"

namespace furrow::test {
namespace {

class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() {
        engine_.GetLog().Mute();
        LoadShippedStrings(engine_);
        AdNetworkSettings settings;
        settings.seed = 5;
        settings.closeButtonDelay = 2;
        settings.rewardedDuration = 5;
        for (auto& format : settings.formats) {
            // Each load fills and takes 0.5 s, which is why the tests tick 0.6 s, one frame more,
            // before they look for the ad.
            format = {1, 0.5};
        }
        ads_ = &engine_.AddSystem<AdService>(engine_, settings);
    }

    void TickSeconds(double seconds) {
        // Rounds to whole frames of 0.1 s: 0.6 becomes 6.5 and is cut to 6 frames. Without the
        // added half, a product that lands just under a whole number would lose a frame.
        for (int frames = static_cast<int>(seconds * 10 + 0.5); frames > 0; --frames) {
            engine_.Tick(0.1);
        }
    }
    void AddHouseAd(std::string headline, std::string art) {
        // Inactive until set up, as a scene's objects are: the ad joins the network when created.
        SceneObject& object = engine_.GetScene().CreateObject("houseAd" + std::to_string(houseAds_++));
        object.SetActive(false);
        HouseAd& ad = object.AddComponent<HouseAd>();
        ad.headline = std::move(headline);
        ad.line = "A line about it";
        ad.art = std::move(art);
        object.SetActive(true);
    }
    SceneObject* Find(std::string_view path) { return engine_.GetScene().Find(path); }
    // An empty result can mean that there is no object at the path, that the object has no label,
    // or that the label is empty. A test that expects "" does not tell these apart.
    std::string TextAt(std::string_view path) {
        SceneObject* object = Find(path);
        return object != nullptr && object->GetComponent<TextLabel>()
                   ? object->GetComponent<TextLabel>()->text
                   : "";
    }

    Engine engine_;
    AdService* ads_ = nullptr;
    int houseAds_ = 0;
};

TEST_F(AdOverlayTest, NothingIsAddedToTheSceneUntilThereIsSomethingToShow) {
    auto banner = ads_->CreateBanner("unit/banner", AdSize::Banner, AdPosition::Bottom);
    engine_.Tick(0.1);
    EXPECT_EQ(Find("AdOverlay"), nullptr);
    banner->Load(AdRequest{});
    TickSeconds(0.6);
    SceneObject* overlay = Find("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->KeptAcrossLoads());
    EXPECT_EQ(overlay->GetComponent<Canvas>()->sortOrder, AdOverlay::kSortOrder);
}

TEST_F(AdOverlayTest, BannersShowHouseAdsInBarsWhoseStripsTheGameKeepsFree) {
    AddHouseAd("Parking mode - 20 levels", "parking");
    AddHouseAd("Titan X in the garage", "tractor");
    auto banner = ads_->CreateBanner(std::string(AdService::TestAdUnitId(AdFormat::Banner)), AdSize::Banner,
                                     AdPosition::Bottom);
    auto large = ads_->CreateBanner("unit/large", AdSize::MediumRectangle, AdPosition::TopRight);
    banner->Load(AdRequest{});
    large->Load(AdRequest{});
    TickSeconds(0.6);

    // Both strips and the reference size fit the window: 1280 x (250 + 720 + 50) units.
    const Vec2 screen{1280, 720};
    // The window's 720 pixels must hold the 250-unit top strip, the game's 720 units and the
    // 50-unit bottom strip, 1020 in all. One unit is then about 0.706 pixels, and the 1280 pixels
    // of width are about 1813 units.
    const float scale = 720.0f / 1020;
    auto pixels = [scale](ScreenRect units) { return units.Scaled(scale); };
    const float width = 1280 / scale;
    auto near = [](const ScreenRect& a, const ScreenRect& b) {
        return std::abs(a.x - b.x) < 1e-2f && std::abs(a.y - b.y) < 1e-2f &&
               std::abs(a.width - b.width) < 1e-2f && std::abs(a.height - b.height) < 1e-2f;
    };
    // The bar spans the full width and starts at 250 + 720 = 970 units from the top, while the ad
    // itself is 320 units wide and centred in it.
    EXPECT_TRUE(near(UiLayout::ScreenRectOf(*Find("AdOverlay/content/banner0"), screen),
                     pixels({0, 970, width, 50})));
    EXPECT_TRUE(near(UiLayout::ScreenRectOf(*Find("AdOverlay/content/banner0/ad"), screen),
                     pixels({width / 2 - 160, 970, 320, 50})));
    EXPECT_EQ(TextAt("AdOverlay/content/banner0/ad/headline"), "Parking mode - 20 levels");
    EXPECT_EQ(TextAt("AdOverlay/content/banner0/ad/badge"), "Ad");
    EXPECT_NE(Find("AdOverlay/content/banner0/ad/art/sign"), nullptr) << "the parking drawing";
    // The medium rectangle gets no bar: it sits against the right edge at its own 300 x 250, and
    // its headline hangs directly under banner1 with no "ad" object between. It shows the second
    // house ad because the first banner took the first.
    EXPECT_TRUE(near(UiLayout::ScreenRectOf(*Find("AdOverlay/content/banner1"), screen),
                     pixels({width - 300, 0, 300, 250})));
    EXPECT_EQ(TextAt("AdOverlay/content/banner1/headline"), "Titan X in the garage");

    // A game canvas lays out between the two strips, with its whole reference size.
    SceneObject& game = engine_.GetScene().CreateObject("Canvas");
    game.AddComponent<Canvas>();
    // This rectangle is in canvas units, not pixels, so it is compared without scaling.
    EXPECT_TRUE(near(UiLayout::CanvasRectOf(game, screen), {0, 250, width, 720}));

    banner->Hide();
    large->Hide();
    // The overlay gets two frames to drop the hidden banners. With no strips left to keep free,
    // the game canvas covers the whole 1280 x 720 window again.
    engine_.Tick(0.1);
    engine_.Tick(0.1);
    EXPECT_EQ(Find("AdOverlay/content/banner0"), nullptr);
    EXPECT_TRUE(near(UiLayout::ScreenRectOf(game, screen), {0, 0, 1280, 720}));
}

// The bottom banner's strip moves the middle of the game's area away from the middle of the
// window, so a centred banner has to follow the game canvas. The three windows are narrower than,
// equal to and wider than 16:9, as the strip and the scale must agree in each shape.
TEST_F(AdOverlayTest, ALargeBannerInTheMiddleStandsInTheMiddleOfTheGamesArea) {
    auto banner = ads_->CreateBanner("unit/banner", AdSize::Banner, AdPosition::Bottom);
    auto large = ads_->CreateBanner("unit/large", AdSize::MediumRectangle, AdPosition::Center);
    banner->Load(AdRequest{});
    large->Load(AdRequest{});
    TickSeconds(0.6);
    SceneObject& game = engine_.GetScene().CreateObject("Canvas");
    game.AddComponent<Canvas>();

    for (const Vec2 screen : {Vec2{800, 600}, Vec2{1280, 720}, Vec2{2560, 1080}}) {
        const Vec2 middle =
            UiLayout::ScreenRectOf(*Find("AdOverlay/content/between/banner1"), screen).Center();
        const Vec2 gameMiddle = UiLayout::ScreenRectOf(game, screen).Center();
        EXPECT_NEAR(middle.x, gameMiddle.x, 1e-2f);
        EXPECT_NEAR(middle.y, gameMiddle.y, 1e-2f);
    }
}

TEST_F(AdOverlayTest, FullScreenAdsTakeTheHouseAdsInTurnAndNeverShowThePlacement) {
    auto ad = ads_->CreateInterstitial(std::string(AdService::TestAdUnitId(AdFormat::Interstitial)));
    // Runs one ad from load to close and returns the card's texts, read in the frame after Show.
    // The 2 s wait uses up the close delay, since the button does not exist before that, and the
    // last tick lets the close go through before the same ad is loaded again.
    auto showAndClose = [&](const char* placement) {
        ad->Load(AdRequest{});
        TickSeconds(0.6);
        ad->Show(placement);
        engine_.Tick(0.1);
        std::vector<std::string> texts;
        for (const char* part : {"headline", "line", "action", "badge", "countdown", "testMode"}) {
            texts.push_back(TextAt(std::string("AdOverlay/content/fullScreen/card/") + part));
        }
        TickSeconds(2);
        Find("**/CloseButton")->GetComponent<Button>()->Press();
        engine_.Tick(0.1);
        return texts;
    };
    const std::vector<std::string> plain = showAndClose("play_btn");
    EXPECT_EQ(plain, (std::vector<std::string>{"Advertisement", "", "", "Ad", "", "Test ad"}))
        << "without house ads the card still says what it is, never where it was asked for";

    AddHouseAd("Career - 20 farm levels", "field");
    AddHouseAd("Parking mode - 20 levels", "parking");
    const std::vector<std::string> first = showAndClose("next_btn");
    const std::vector<std::string> second = showAndClose("pause_btn");
    // The house ad added second comes up first, after a card that was shown while there were none,
    // and the next card wraps round to the one added first.
    EXPECT_EQ(first[0], "Parking mode - 20 levels");
    EXPECT_EQ(second[0], "Career - 20 farm levels");
    EXPECT_EQ(second[2], "PLAY NOW");
    for (const auto& texts : {plain, first, second}) {
        for (const std::string& text : texts) {
            EXPECT_EQ(text.find("_btn"), std::string::npos) << text;
        }
    }
}

TEST_F(AdOverlayTest, RewardedCardCountsDownAndItsCloseButtonAppearsAfterTheDelay) {
    auto ad = ads_->CreateRewarded("unit/rewarded");
    int rewards = 0;
    ad->OnUserEarnedReward.Subscribe([&](const Reward&) { ++rewards; });
    ad->Load(AdRequest{});
    TickSeconds(0.6);
    ad->Show("double_reward");
    engine_.Tick(0.1);

    // One frame has run, so 4.9 s are left and the text rounds up to 5. After 2 s more, 2.9 s are
    // left and it reads 3; at 5.1 s the reward is earned.
    EXPECT_EQ(TextAt("AdOverlay/content/fullScreen/card/countdown"), "Reward in 5 s");
    // The close delay is 2 s and only 0.1 s has passed; the button is there at 2.1 s, well before
    // the reward is due.
    EXPECT_EQ(Find("**/CloseButton"), nullptr);

    TickSeconds(2);
    SceneObject* close = Find("**/CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(TextAt("AdOverlay/content/fullScreen/card/countdown"), "Reward in 3 s");
    TickSeconds(3);
    EXPECT_EQ(TextAt("AdOverlay/content/fullScreen/card/countdown"), "Reward earned");

    ASSERT_TRUE(Find("**/CloseButton")->GetComponent<Button>()->Press());
    engine_.Tick(0.1);
    engine_.Tick(0.1);
    EXPECT_EQ(ads_->Network().FullScreen(), nullptr);
    EXPECT_EQ(Find("AdOverlay/content/fullScreen"), nullptr);
    // The reward came while the card was still open, and closing it afterwards must not give a
    // second one.
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace furrow::test
