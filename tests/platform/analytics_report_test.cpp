/*
 * Checks the report made from an analytics log: progression events are counted by mode, level and
 * status, interstitials by placement, and the whole is written out as a text table. One log built
 * in memory feeds both the checks of the counters and the check of the text.
 */
#include "platform/services/analytics_report.h"

#include <gtest/gtest.h>

#include <string>

namespace furrow::test {
namespace {

AnalyticsEvent Progression(std::string session, ProgressionStatus status, std::string environment,
                           int level) {
    AnalyticsEvent event;
    event.session = std::move(session);
    event.status = status;
    event.environment = std::move(environment);
    event.stage = "level_" + std::to_string(level);
    return event;
}

// The kind has to be set here, whereas Progression relies on the event's default.
AnalyticsEvent Interstitial(std::string placement) {
    AnalyticsEvent event;
    event.session = "b";
    event.kind = AnalyticsEventKind::Ad;
    event.location = std::move(placement);
    return event;
}

TEST(AnalyticsReportTest, CountsTheFunnelPerModeAndLevelAndTheInterstitialsPerPlacement) {
    AnalyticsLog log;
    log.events = {
        Progression("a", ProgressionStatus::Started, "env_1", 2),
        Progression("a", ProgressionStatus::Failed, "env_1", 2),
        Progression("a", ProgressionStatus::Started, "env_1", 2),
        Progression("a", ProgressionStatus::Completed, "env_1", 2),
        Progression("b", ProgressionStatus::Started, "env_1", 10),
        Progression("b", ProgressionStatus::Completed, "env_2", 7),
        Progression("b", ProgressionStatus::Failed, "mod_2", 7),
        Interstitial("next_btn"),
        Interstitial("next_btn"),
        Interstitial("level_load"),
    };
    log.skippedLines = {4};
    const AnalyticsReport report(log);

    const auto& career = report.Levels().at("career");
    EXPECT_EQ(career.at(2).started, 2);
    EXPECT_EQ(career.at(2).completed, 1);
    EXPECT_EQ(career.at(2).failed, 1);
    // Both env_2 and mod_2 count as parking, so one completed and one failed event meet in the row
    // of level 7, which has no start in this log.
    const auto& parking = report.Levels().at("parking");
    EXPECT_EQ(parking.at(7).completed, 1);
    EXPECT_EQ(parking.at(7).failed, 1);
    EXPECT_EQ(report.InterstitialsByPlacement().at("next_btn"), 2);
    EXPECT_EQ(report.SessionCount(), 2);

    // Seven progression events and three interstitials make the 10. Levels are sorted by number,
    // so level_2 comes before level_10, while placements go by name and not by count. The skipped
    // figure is how many lines were skipped, 1, not the line number 4.
    EXPECT_EQ(report.Format("analytics.jsonl"),
              "analytics.jsonl: 10 events in 2 play sessions (1 damaged lines skipped)\n"
              "\n"
              "career\n"
              "  level       started  completed   failed\n"
              "  level_2           2          1        1\n"
              "  level_10          1          0        0\n"
              "\n"
              "parking\n"
              "  level       started  completed   failed\n"
              "  level_7           0          1        1\n"
              "\n"
              "interstitials shown\n"
              "  level_load        1\n"
              "  next_btn          2\n");
}

}  // namespace
}  // namespace furrow::test
