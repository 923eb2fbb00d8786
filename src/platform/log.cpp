/*
 * Passes log lines to a replaceable sink and, while capturing, keeps copies that Contains and
 * Count search.
 */
#include "platform/log.h"

#include <cstdio>

namespace furrow {

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

Log::Log()
    : sink_([](LogLevel level, std::string_view text) {
          // The precision in %.*s bounds the output, as a string_view need not end in a null
          // character.
          std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(LogLevelName(level).size()),
                       LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
      }) {}

void Log::Write(LogLevel level, std::string_view text) {
    if (capturing_) {
        captured_.push_back({level, std::string(text)});
    }
    // Levels compare by their order in the enum; calling an empty sink, as Mute leaves it, would
    // throw.
    if (sink_ && level >= minimumLevel_) {
        sink_(level, text);
    }
}

void Log::StartCapture() {
    capturing_ = true;
    captured_.clear();
}

bool Log::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int Log::Count(std::string_view fragment) const {
    int count = 0;
    for (const LogLine& line : captured_) {
        if (line.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

}  // namespace furrow
