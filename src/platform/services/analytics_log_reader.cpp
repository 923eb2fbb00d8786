/*
 * Reads an analytics log into events plus the numbers of the lines that could not be used. Read
 * tells a missing file from an unreadable one and passes the whole text to Parse, which cuts it at
 * line breaks.
 */
#include "platform/services/analytics_log_reader.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace furrow {

AnalyticsLog AnalyticsLog::Parse(std::string_view text) {
    AnalyticsLog log;
    int number = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        const bool complete = end != std::string_view::npos;
        if (!complete) {
            end = text.size();
        }
        std::string_view line = text.substr(begin, end - begin);
        ++number;
        begin = end + 1;
        // Empty lines are counted but not reported as skipped, so later line numbers still match
        // the file.
        if (line.empty()) {
            continue;
        }
        // A last line without its line break was cut off while being written, even if what is
        // there happens to parse.
        std::optional<AnalyticsEvent> event = complete ? AnalyticsEvent::FromJsonLine(line) : std::nullopt;
        if (event) {
            log.events.push_back(std::move(*event));
        } else {
            log.skippedLines.push_back(number);
        }
    }
    return log;
}

AnalyticsLog AnalyticsLog::Read(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        AnalyticsLog log;
        // A missing file leaves `error` clear; it is set when the lookup itself failed.
        log.missing = !error;
        if (error) {
            log.error = file.string() + ": " + error.message();
        }
        return log;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets a failure flag on `text` alone, so it passes here and parses to an empty
    // log.
    if (!in.is_open() || in.bad()) {
        AnalyticsLog log;
        log.error = file.string() + ": cannot be read";
        return log;
    }
    return Parse(text.str());
}

}  // namespace furrow
