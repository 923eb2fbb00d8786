// Script lines that reach the game's services: the local clock, the ad network and the analytics
// log, run against a harness whose services the test drives as the game would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/app.h"
#include "platform/services/interstitial_ad.h"
#include "scenario/command_table.h"
#include "scenario/play_harness.h"
#include "scenario/play_harness_error.h"
#include "scenario/scenario_context.h"
#include "scenario/script_parser.h"

namespace furrow {
namespace {

// Runs script lines against a live harness and then looks at the clock, ad network and analytics
// log they act on. Run parses the text and executes its steps one by one, turning a
// PlayHarnessError into a failed outcome, so outcomes[i] belongs to the i-th step. The harness
// lasts for the whole test: what one Run sets up, and the frames it plays, are still there for the
// next.
class ServiceCommandsTest : public ::testing::Test {
protected:
    // Runs `script` on the test's harness; the outcome of each line, in order.
    std::vector<StepOutcome> Run(const std::string& script) {
        const ParsedScript parsed = ScriptParser::Parse(script, commands_);
        // An EXPECT, because gtest's ASSERT macros do not compile in a function that returns a
        // value.
        EXPECT_TRUE(parsed.Parsed()) << parsed.problems.front().message;
        ScenarioContext context{harness_, {}};
        std::vector<StepOutcome> outcomes;
        for (const ScriptStep& step : parsed.steps) {
            try {
                outcomes.push_back(step.run(context));
            } catch (const PlayHarnessError& error) {
                // Recording the error instead of letting it escape lets the lines after it run and
                // keeps the outcomes in step with the script.
                outcomes.push_back(StepOutcome::Failed(error.what()));
            }
        }
        return outcomes;
    }

    const CommandTable commands_ = CommandTable::Standard();
    PlayHarness harness_;
};

TEST_F(ServiceCommandsTest, TheGameSeesTheScriptedLocalTimeRunOn) {
    App& app = harness_.GetEngine().System<App>();
    EXPECT_EQ(app.Now().Iso8601(), "2026-01-01T12:00:00.0000000+00:00")
        << "every run starts on the same date";
    // Two real seconds after 10:00:00+01:00 the clock must read 10:00:02 with the same offset.
    const std::vector<StepOutcome> outcomes = Run("clock \"2026-03-01T10:00:00+01:00\"\nreal-seconds 2\n");
    EXPECT_TRUE(outcomes[0].held) << outcomes[0].message;
    EXPECT_EQ(app.Now().Iso8601(), "2026-03-01T10:00:02.0000000+01:00");
    // The clock may also be set back. No time is run afterwards, so the half second must come out
    // exactly, and Z is written as +00:00.
    Run("clock \"2026-02-28T23:59:59.5Z\"\n");
    EXPECT_EQ(app.Now().Iso8601(), "2026-02-28T23:59:59.5000000+00:00");
}

TEST_F(ServiceCommandsTest, AdLinesSetUpTheNetworkAndEndTheAdOnShow) {
    // Index 2 is the latency line, which holds here because no frame has run yet. The second fill
    // line replaces the first, so the rate ends at 1 and not 0.25.
    EXPECT_TRUE(
        Run("ads fill interstitial 0.25\nads fill interstitial 1\nads latency interstitial 0\n")[2].held);
    EXPECT_DOUBLE_EQ(harness_.Ads().Network().Settings().For(AdFormat::Interstitial).fillRate, 1);
    EXPECT_DOUBLE_EQ(harness_.Ads().Network().Settings().For(AdFormat::Interstitial).latency, 0);
    EXPECT_EQ(Run("ad close\n")[0].message, "no full-screen ad is showing");

    auto ad = harness_.Ads().CreateInterstitial(std::string(AdService::TestAdUnitId(AdFormat::Interstitial)));
    bool closed = false;
    ad->OnAdFullScreenContentClosed.Subscribe([&] { closed = true; });
    ad->Load({});
    // Fill 1 and latency 0, set above, are what let the ad be loaded within these few frames.
    harness_.Tick(5);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show("next_btn");
    harness_.Tick();
    ASSERT_NE(harness_.Ads().Network().FullScreen(), nullptr);
    const std::vector<StepOutcome> outcomes =
        Run("ad close\nframes 1\nads latency banner 1\nads fill rewarded 0.5\n");
    EXPECT_TRUE(outcomes[0].held) << outcomes[0].message;
    EXPECT_TRUE(closed);
    EXPECT_EQ(harness_.Ads().Network().FullScreen(), nullptr);
    // The latency command that held at the start is refused now that frames have run.
    EXPECT_EQ(outcomes[2].message, "the ad network is set up before the first frame");
    EXPECT_TRUE(outcomes[3].held) << "the fill of a running network can change: " << outcomes[3].message;
    EXPECT_DOUBLE_EQ(harness_.Ads().Network().Settings().For(AdFormat::Rewarded).fillRate, 0.5);
}

TEST_F(ServiceCommandsTest, EventChecksMatchEveryNamedField) {
    AnalyticsService& analytics = harness_.Analytics();
    analytics.Start();
    analytics.SendProgressionEvent(ProgressionStatus::Completed, "env_1", "level_3");
    analytics.SendAdEvent(AnalyticsAdType::Interstitial, "next_btn");
    // One single event has to match all the named fields. The fourth line fails although a
    // completed event was sent, because its stage is level_3; fields that a line leaves out are
    // ignored.
    const std::vector<StepOutcome> outcomes =
        Run("expect event status=completed env=env_1 stage=level_3\n"
            "expect event type=interstitial placement=next_btn\n"
            "expect no-event status=failed\n"
            "expect event status=completed stage=level_4\n"
            "expect no-event placement=next_btn\n");
    EXPECT_TRUE(outcomes[0].held && outcomes[1].held && outcomes[2].held);
    EXPECT_EQ(outcomes[3].expected, "an event status=completed stage=level_4");
    EXPECT_EQ(
        outcomes[3].actual,
        "2 events sent: status=completed env=env_1 stage=level_3; type=interstitial placement=next_btn");
    // A failed no-event check names the event that broke it rather than listing everything sent.
    EXPECT_EQ(outcomes[4].actual, "sent type=interstitial placement=next_btn");
}

}  // namespace
}  // namespace furrow
