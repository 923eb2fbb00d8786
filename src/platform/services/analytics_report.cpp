/*
 * Condenses a parsed analytics log into counts and prints them as text tables. The constructor
 * does all the counting in one pass over the events, and Format works from the stored totals
 * alone, so the log need not outlive the constructor.
 */
#include "platform/services/analytics_report.h"

#include <charconv>
#include <cstdio>
#include <set>

namespace furrow {

namespace {

// Demands that digits fill the whole rest of the stage: "level_7" gives 7, while "level_",
// "level_7b" and a number too large for int give 0.
int LevelNumberOf(const std::string& stage) {
    constexpr std::string_view kPrefix = "level_";
    if (!stage.starts_with(kPrefix)) {
        return 0;
    }
    int number = 0;
    const char* begin = stage.data() + kPrefix.size();
    const char* end = stage.data() + stage.size();
    auto [stop, error] = std::from_chars(begin, end, number);
    return error == std::errc() && stop == end && begin != end ? number : 0;
}

// The format reaches snprintf through a parameter, so the argument types must be matched by hand
// and strings passed as c_str(). A row is cut after 159 characters.
std::string Row(const char* format, auto... values) {
    char line[160];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

}  // namespace

AnalyticsReport::AnalyticsReport(const AnalyticsLog& log) {
    std::set<std::string> sessions;
    for (const AnalyticsEvent& event : log.events) {
        sessions.insert(event.session);
        if (event.kind == AnalyticsEventKind::Progression) {
            // Indexing creates a zeroed entry the first time a mode or level appears. Integer keys
            // sort level 9 before level 10, which text keys would not.
            LevelCounts& counts = levels_[ModeOf(event.environment)][LevelNumberOf(event.stage)];
            switch (event.status) {
                case ProgressionStatus::Started:
                    ++counts.started;
                    break;
                case ProgressionStatus::Completed:
                    ++counts.completed;
                    break;
                case ProgressionStatus::Failed:
                    ++counts.failed;
                    break;
            }
        } else if (event.adType == AnalyticsAdType::Interstitial) {
            ++interstitials_[event.location];
        }
    }
    sessions_ = static_cast<int>(sessions.size());
    // Counts the whole log, including rewarded and banner ads, which appear in no table.
    events_ = static_cast<int>(log.events.size());
    skipped_ = static_cast<int>(log.skippedLines.size());
}

std::string AnalyticsReport::ModeOf(const std::string& environment) {
    if (environment == "env_1") {
        return "career";
    }
    if (environment == "env_2" || environment == "mod_2") {
        return "parking";
    }
    return environment;
}

std::string AnalyticsReport::Format(const std::string& source) const {
    std::string text = source + ": " + std::to_string(events_) + " events in " + std::to_string(sessions_) +
                       " play sessions";
    if (skipped_ > 0) {
        text += " (" + std::to_string(skipped_) + " damaged lines skipped)";
    }
    text += "\n";
    for (const auto& [mode, levels] : levels_) {
        text += "\n" + mode + "\n";
        text += Row("  %-10s %8s %10s %8s\n", "level", "started", "completed", "failed");
        for (const auto& [level, counts] : levels) {
            // Stages without a usable number share key 0, so they add up in one "other" row.
            const std::string name = level > 0 ? "level_" + std::to_string(level) : "other";
            text +=
                Row("  %-10s %8d %10d %8d\n", name.c_str(), counts.started, counts.completed, counts.failed);
        }
    }
    text += "\ninterstitials shown\n";
    if (interstitials_.empty()) {
        text += "  none\n";
    }
    for (const auto& [placement, count] : interstitials_) {
        text += Row("  %-12s %6d\n", placement.c_str(), count);
    }
    return text;
}

}  // namespace furrow
