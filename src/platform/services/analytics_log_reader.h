#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/analytics_event.h"

namespace furrow {

// What the analytics log holds. Lines that are not whole events are skipped, never fatal: the
// game may have been killed in the middle of a line, and the next run starts on a fresh line.
struct AnalyticsLog {
    std::vector<AnalyticsEvent> events;
    // 1-based line numbers of the lines that were skipped.
    std::vector<int> skippedLines;
    // The file does not exist (no event was ever sent), as opposed to an empty log.
    bool missing = false;
    // Set when the file exists but could not be read.
    std::string error;

    static AnalyticsLog Parse(std::string_view text);
    static AnalyticsLog Read(const std::filesystem::path& file);
};

}  // namespace furrow
