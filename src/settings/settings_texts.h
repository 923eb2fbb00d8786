#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace furrow {

// The texts the settings screen writes itself (the labels stand in its prefabs).
struct SettingsTexts {
    static constexpr std::string_view On = "ON";
    static constexpr std::string_view Off = "OFF";
    static constexpr std::string_view ConsentAccepted = "Personalised ads: accepted";
    static constexpr std::string_view ConsentDeclined = "Personalised ads: declined";
    static constexpr std::string_view ConsentUnanswered = "Personalised ads: not answered yet";
    static constexpr std::string_view NoEvents = "The analytics log is empty.";
    static constexpr std::string_view Deleted = "Deleted.";
    static constexpr std::string_view Unreadable = "The analytics log cannot be read: ";

    // "80 %".
    static std::string Percent(std::int32_t value) { return std::to_string(value) + " %"; }
    // "12 events, the first on 2026-01-01".
    static std::string EventCount(std::size_t count) {
        return std::to_string(count) + (count == 1 ? " event" : " events");
    }
};

}  // namespace furrow
