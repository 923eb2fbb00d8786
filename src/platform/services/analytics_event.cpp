/*
 * Turns analytics events into single JSON lines and reads such lines back. The event's kind
 * decides which fields are written and which ones a line must have to be accepted. Both directions
 * share the two name functions: the writer prints their text, and the reader goes through a table
 * of enum values until one has that name, so each spelling is kept in one place. Fields of the
 * other kind are neither written nor read, and keep their defaults after reading.
 */
#include "platform/services/analytics_event.h"

#include <nlohmann/json.hpp>

namespace furrow {

namespace {

using Json = nlohmann::json;

// Looks a name up by running `nameOf` over the table, so "failed" with kStatuses gives
// ProgressionStatus::Failed. The comparison is exact and case-sensitive; an unknown name gives
// nullopt, which makes the reader reject the whole line.
template <class E, std::size_t N>
std::optional<E> Named(const std::string& name, const E (&values)[N], const char* (*nameOf)(E)) {
    for (E value : values) {
        if (name == nameOf(value)) {
            return value;
        }
    }
    return std::nullopt;
}

// A value left out of these tables could still be written by ToJsonLine, but its lines would be
// rejected on reading, so a new enumerator needs an entry here as well as a name below.
constexpr ProgressionStatus kStatuses[] = {ProgressionStatus::Started, ProgressionStatus::Completed,
                                           ProgressionStatus::Failed};
constexpr AnalyticsAdType kAdTypes[] = {AnalyticsAdType::Interstitial, AnalyticsAdType::Rewarded,
                                        AnalyticsAdType::Banner};

// Null both for a missing key and for a value of another type, such as "time":5. The pointer leads
// into `object`, so it must not outlive it.
const std::string* Text(const Json& object, const char* key) {
    auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Started:
            return "started";
        case ProgressionStatus::Completed:
            return "completed";
        case ProgressionStatus::Failed:
            return "failed";
    }
    return "?";
}

const char* AnalyticsAdTypeName(AnalyticsAdType type) {
    switch (type) {
        case AnalyticsAdType::Interstitial:
            return "interstitial";
        case AnalyticsAdType::Rewarded:
            return "rewarded";
        case AnalyticsAdType::Banner:
            return "banner";
    }
    return "?";
}

// An indent of -1 keeps the output compact, and a line break inside a field is escaped, so the
// result stays on one line whatever the texts hold.
std::string AnalyticsEvent::ToJsonLine() const {
    // Keys in a fixed order, so that the log reads the same from run to run.
    auto ordered = nlohmann::ordered_json::object();
    ordered["time"] = time;
    ordered["session"] = session;
    if (kind == AnalyticsEventKind::Progression) {
        ordered["event"] = "progression";
        ordered["status"] = ProgressionStatusName(status);
        ordered["environment"] = environment;
        ordered["stage"] = stage;
    } else {
        ordered["event"] = "ad";
        ordered["type"] = AnalyticsAdTypeName(adType);
        ordered["location"] = location;
    }
    // Replace undecodable bytes instead of throwing: a log line is never worth a fault.
    return ordered.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<AnalyticsEvent> AnalyticsEvent::FromJsonLine(std::string_view line) {
    // With exceptions turned off, malformed text yields a discarded value instead of a throw. Text
    // such as 7 is valid JSON but no event, hence the object check as well.
    const Json object = Json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        return std::nullopt;
    }
    const std::string* time = Text(object, "time");
    const std::string* session = Text(object, "session");
    const std::string* event = Text(object, "event");
    if (time == nullptr || session == nullptr || event == nullptr) {
        return std::nullopt;
    }
    AnalyticsEvent result;
    result.time = *time;
    result.session = *session;
    if (*event == "progression") {
        const std::string* status = Text(object, "status");
        const std::string* environment = Text(object, "environment");
        const std::string* stage = Text(object, "stage");
        if (status == nullptr || environment == nullptr || stage == nullptr) {
            return std::nullopt;
        }
        std::optional<ProgressionStatus> parsed = Named(*status, kStatuses, ProgressionStatusName);
        if (!parsed) {
            return std::nullopt;
        }
        result.kind = AnalyticsEventKind::Progression;
        result.status = *parsed;
        result.environment = *environment;
        result.stage = *stage;
        return result;
    }
    if (*event == "ad") {
        const std::string* type = Text(object, "type");
        const std::string* location = Text(object, "location");
        if (type == nullptr || location == nullptr) {
            return std::nullopt;
        }
        std::optional<AnalyticsAdType> parsed = Named(*type, kAdTypes, AnalyticsAdTypeName);
        if (!parsed) {
            return std::nullopt;
        }
        result.kind = AnalyticsEventKind::Ad;
        result.adType = *parsed;
        result.location = *location;
        return result;
    }
    return std::nullopt;
}

}  // namespace furrow
