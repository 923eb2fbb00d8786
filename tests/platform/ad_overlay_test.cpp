#include "platform/services/ad_overlay.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/services/ad_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_layout.h"

namespace furrow::test {
namespace {

class AdOverlayTest : public ::testing::Test {
protected:
    AdOverlayTest() {
        engine_.GetLog().Mute();
        AdNetworkSettings settings;
        settings.seed = 5;
        settings.closeButtonDelay = 2;
        settings.rewardedDuration = 5;
        for (auto& format : settings.formats) {
            format = {1, 0.5};
        }
        ads_ = &engine_.AddSystem<AdService>(engine_, settings);
    }

    void TickSeconds(double seconds) {
        for (int frames = static_cast<int>(seconds * 10 + 0.5); frames > 0; --frames) {
            engine_.Tick(0.1);
        }
    }
    SceneObject* Find(std::string_view path) { return engine_.GetScene().Find(path); }
    std::string TextAt(std::string_view path) {
        SceneObject* object = Find(path);
        return object != nullptr && object->GetComponent<TextLabel>()
                   ? object->GetComponent<TextLabel>()->text
                   : "";
    }

    Engine engine_;
    AdService* ads_ = nullptr;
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

TEST_F(AdOverlayTest, BannersAreLabelledStripsAtTheirPositions) {
    auto banner = ads_->CreateBanner(std::string(AdService::TestAdUnitId(AdFormat::Banner)), AdSize::Banner,
                                     AdPosition::Bottom);
    auto large = ads_->CreateBanner("unit/large", AdSize::MediumRectangle, AdPosition::TopRight);
    banner->Load(AdRequest{});
    large->Load(AdRequest{});
    TickSeconds(0.6);

    const Vec2 screen{1280, 720};
    const ScreenRect strip = UiLayout::ScreenRectOf(*Find("AdOverlay/content/banner0"), screen);
    EXPECT_EQ(strip, (ScreenRect{480, 670, 320, 50}));
    EXPECT_EQ(TextAt("AdOverlay/content/banner0/label"), "Test ad: Furrow Seeds & Feed");
    const ScreenRect rectangle = UiLayout::ScreenRectOf(*Find("AdOverlay/content/banner1"), screen);
    EXPECT_EQ(rectangle, (ScreenRect{980, 0, 300, 250}));

    banner->Hide();
    large->Hide();
    engine_.Tick(0.1);
    engine_.Tick(0.1);
    EXPECT_EQ(Find("AdOverlay/content/banner0"), nullptr);
}

TEST_F(AdOverlayTest, RewardedCardCountsDownAndItsCloseButtonAppearsAfterTheDelay) {
    auto ad = ads_->CreateRewarded("unit/rewarded");
    int rewards = 0;
    ad->OnUserEarnedReward.Subscribe([&](const Reward&) { ++rewards; });
    ad->Load(AdRequest{});
    TickSeconds(0.6);
    ad->Show("double_reward");
    engine_.Tick(0.1);

    EXPECT_EQ(TextAt("AdOverlay/content/fullScreen/card/title"), "Rewarded ad");
    EXPECT_EQ(TextAt("AdOverlay/content/fullScreen/card/placement"), "double_reward");
    EXPECT_EQ(TextAt("AdOverlay/content/fullScreen/card/countdown"), "Reward in 5 s");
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
    EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace furrow::test
