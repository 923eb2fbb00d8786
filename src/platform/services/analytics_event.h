#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace furrow {

enum class ProgressionStatus { Started, Completed, Failed };

// The ad types the analytics service knows; the game reports only interstitials.
enum class AnalyticsAdType { Interstitial, Rewarded, Banner };

enum class AnalyticsEventKind { Progression, Ad };

// One line of the analytics log. A progression event uses status, environment and stage; an ad
// event uses adType and location.
struct AnalyticsEvent {
    // UTC, "2026-12-22T20:31:07.250Z".
    std::string time;
    // The play session that sent it: one per start of the service.
    std::string session;
    AnalyticsEventKind kind = AnalyticsEventKind::Progression;
    ProgressionStatus status = ProgressionStatus::Started;
    std::string environment;
    std::string stage;
    AnalyticsAdType adType = AnalyticsAdType::Interstitial;
    std::string location;

    // One JSON object without the line break:
    //   {"time":"...","session":"...","event":"progression","status":"completed","environment":"env_1","stage":"level_7"}
    //   {"time":"...","session":"...","event":"ad","type":"interstitial","location":"next_btn"}
    std::string ToJsonLine() const;
    // nullopt for a line that is not a whole, well-formed event (a torn last line, say).
    static std::optional<AnalyticsEvent> FromJsonLine(std::string_view line);

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

const char* ProgressionStatusName(ProgressionStatus status);
const char* AnalyticsAdTypeName(AnalyticsAdType type);

}  // namespace furrow
