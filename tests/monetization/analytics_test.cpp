/*
 * Checks the analytics service from both ends: the startup component that waits for its dependency
 * check, and the event lines that reach its file. The startup tests tick to begin the check, call
 * WaitForChecks, then tick again so that the result can arrive. The event tests compare whole
 * lines of text, which the fixture's fixed clock and session id make possible.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "monetization/ads_fixture.h"
#include "monetization/analytics_startup.h"

namespace furrow::test {
namespace {

using AnalyticsTest = AdsFixture;

// A file that cannot be opened yields an empty list, so a missing file shows up as a wrong line
// count.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST_F(AnalyticsTest, StartupHoldsTheDefaultAppOnceTheCheckSucceeds) {
    AddServices();
    auto& startup = engine_.GetScene().CreateObject("AnalyticsStartup").AddComponent<AnalyticsStartup>();
    EXPECT_FALSE(startup.app);
    engine_.Tick(0.1);
    analytics_->WaitForChecks();
    engine_.Tick(0.1);
    ASSERT_TRUE(startup.app);
    EXPECT_EQ(startup.app.Get(), analytics_->DefaultInstance());
    EXPECT_FALSE(engine_.GetLog().Contains("Could not resolve"));
}

TEST_F(AnalyticsTest, AFailedCheckLogsTheStatusAndTheGameGoesOn) {
    // A state folder that cannot exist: its parent is a file.
    std::ofstream(folder_ / "blocked") << "x";
    // Adds a service of its own instead of calling AddServices, because the state folder has to
    // lie under a plain file, where no directory can be created.
    auto& analytics = engine_.AddSystem<AnalyticsService>(engine_.GetLog(), folder_ / "blocked" / "furrow");
    SceneObject& object = engine_.GetScene().CreateObject("AnalyticsStartup");
    auto& startup = object.AddComponent<AnalyticsStartup>();
    engine_.Tick(0.1);
    // The component may be gone before its continuation runs.
    engine_.GetScene().Destroy(object);
    analytics.WaitForChecks();
    engine_.Tick(0.1);

    const Log& log = engine_.GetLog();
    ASSERT_EQ(log.Count("Could not resolve all analytics dependencies: UnavailableMissing"), 1);
    // The count asserted above guarantees a captured line, so back() is valid; the failure must
    // also be the last thing logged.
    const LogLine& line = log.Captured().back();
    EXPECT_EQ(line.level, LogLevel::Error);
    (void)startup;
}

TEST_F(AnalyticsTest, ShownInterstitialsAreTheOnlyAdEvents) {
    AdsManager& manager = StartedManager();
    manager.ShowInterstitial("level_load");
    manager.ShowInterstitial("play_btn");  // still loading: nothing shown, nothing sent
    engine_.Tick(0.1);
    CloseFullScreenAd();
    manager.showRewarded();
    TickSeconds(5.2);
    CloseFullScreenAd();
    ComeBackToForeground();
    TickSeconds(1.2);
    CloseFullScreenAd();
    // The interstitial requested by the second call has long passed its 1 s latency, so this one
    // does appear, yet the file must still hold just the level_load line.
    manager.showInterDefault();
    engine_.Tick(0.1);
    ASSERT_NE(Network().FullScreen(), nullptr);

    const std::vector<std::string> lines = LinesOf(analytics_->File());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        lines[0],
        R"({"time":"1970-01-01T00:00:00.000Z","session":"session-1","event":"ad","type":"interstitial",)"
        R"("location":"level_load"})");
}

TEST_F(AnalyticsTest, CatalogueEventsAreWrittenWithTheirExactTexts) {
    struct Case {
        ProgressionStatus status;
        const char* environment;
        const char* stage;
        const char* line;
    };
    const Case catalogue[] = {
        {ProgressionStatus::Started, "env_1", "level_1",
         R"("status":"started","environment":"env_1","stage":"level_1")"},
        {ProgressionStatus::Completed, "env_1", "level_7",
         R"("status":"completed","environment":"env_1","stage":"level_7")"},
        {ProgressionStatus::Failed, "env_1", "level_20",
         R"("status":"failed","environment":"env_1","stage":"level_20")"},
        {ProgressionStatus::Completed, "env_2", "level_7",
         R"("status":"completed","environment":"env_2","stage":"level_7")"},
        {ProgressionStatus::Failed, "mod_2", "level_3",
         R"("status":"failed","environment":"mod_2","stage":"level_3")"},
    };
    AddServices();
    // No AdsManager exists here to start the service, so the test does it before sending.
    analytics_->Start();
    for (const Case& event : catalogue) {
        analytics_->SendProgressionEvent(event.status, event.environment, event.stage);
    }
    analytics_->SendAdEvent(AnalyticsAdType::Interstitial, "next_btn");

    const std::vector<std::string> lines = LinesOf(analytics_->File());
    // One line per catalogue entry plus the closing ad event. Asserting the size first keeps the
    // indexing below in range.
    ASSERT_EQ(lines.size(), std::size(catalogue) + 1);
    const std::string prefix = R"({"time":"1970-01-01T00:00:00.000Z","session":"session-1",)";
    for (std::size_t i = 0; i < std::size(catalogue); ++i) {
        EXPECT_EQ(lines[i], prefix + R"("event":"progression",)" + catalogue[i].line + "}");
    }
    EXPECT_EQ(lines.back(), prefix + R"("event":"ad","type":"interstitial","location":"next_btn"})");
}

}  // namespace
}  // namespace furrow::test
