#pragma once

#include <map>
#include <string>

#include "platform/services/analytics_log_reader.h"

namespace furrow {

// The level funnel of an analytics log: per mode and level how many starts, completions and
// failures, and per placement how many interstitials were shown. Career levels report under
// "env_1"; parking completions under "env_2" and parking failures under "mod_2", which count as
// one mode here. Any other environment is a mode of its own.
class AnalyticsReport {
public:
    struct LevelCounts {
        int started = 0;
        int completed = 0;
        int failed = 0;
    };

    explicit AnalyticsReport(const AnalyticsLog& log);

    // "career", "parking", or the environment text itself.
    static std::string ModeOf(const std::string& environment);

    // mode → level number (0 for a stage that is not "level_" + number) → counts.
    const std::map<std::string, std::map<int, LevelCounts>>& Levels() const { return levels_; }
    const std::map<std::string, int>& InterstitialsByPlacement() const { return interstitials_; }
    int SessionCount() const { return sessions_; }
    int EventCount() const { return events_; }
    int SkippedLines() const { return skipped_; }

    // The report as printed by tools/analytics-report.
    std::string Format(const std::string& source) const;

private:
    std::map<std::string, std::map<int, LevelCounts>> levels_;
    std::map<std::string, int> interstitials_;
    int sessions_ = 0;
    int events_ = 0;
    int skipped_ = 0;
};

}  // namespace furrow
