// The ads and analytics services: one frame of the ad service with both banners and a rewarded card
// on screen (network, event drain and overlay), and appending one analytics event to the log.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics_service.h"

namespace furrow {
namespace {

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "furrow-ads-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create " + pattern);
    }
    return buffer.data();
}

void BM_AdServiceFrameWithBannersAndRewardedCard(benchmark::State& state) {
    Engine engine;
    engine.GetLog().Mute();
    AdNetworkSettings settings;
    settings.seed = 1;
    // A countdown that never ends, so that every frame redraws the card's text.
    settings.rewardedDuration = 600;
    for (auto& format : settings.formats) {
        format = {1, 0.1};
    }
    AdService& ads = engine.AddSystem<AdService>(engine, settings);
    auto banner = ads.CreateBanner("unit/banner", AdSize::Banner, AdPosition::Bottom);
    auto large = ads.CreateBanner("unit/large", AdSize::MediumRectangle, AdPosition::Center);
    auto rewarded = ads.CreateRewarded("unit/rewarded");
    banner->Load(AdRequest{});
    large->Load(AdRequest{});
    rewarded->Load(AdRequest{});
    for (int frame = 0; frame < 10; ++frame) {
        engine.Tick(1.0 / 60);
    }
    rewarded->Show("double_reward");
    engine.Tick(1.0 / 60);
    for (auto _ : state) {
        engine.Tick(1.0 / 60);
    }
    if (ads.Network().FullScreen() == nullptr || ads.Network().VisibleBanners().size() != 2) {
        state.SkipWithError("the ads are not on screen");
    }
}
BENCHMARK(BM_AdServiceFrameWithBannersAndRewardedCard);

void BM_AnalyticsEventAppended(benchmark::State& state) {
    const std::filesystem::path folder = MakeTempFolder();
    {
        Log log;
        log.Mute();
        AnalyticsService analytics(log, folder, {}, "bench");
        analytics.Start();
        for (auto _ : state) {
            analytics.SendProgressionEvent(ProgressionStatus::Completed, "env_1", "level_7");
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_AnalyticsEventAppended);

}  // namespace
}  // namespace furrow
