#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The debug log. The game writes its own lines ("Level is Completed") unprefixed; engine
// diagnostics carry a prefix in brackets ("[engine] ...", "[prefs] ..."). Lines go to the sink
// (stderr unless replaced) and, while capturing, are also kept for tests to read.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    Log();

    void Write(LogLevel level, std::string_view text);
    void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Lines below this level are dropped (they are still captured).
    void SetMinimumLevel(LogLevel level) { minimumLevel_ = level; }
    void SetSink(Sink sink) { sink_ = std::move(sink); }
    // Silences the sink; capture goes on. Tests use this to keep their output readable.
    void Mute() { sink_ = nullptr; }

    void StartCapture();
    const std::vector<LogLine>& Captured() const { return captured_; }
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    void ClearCaptured() { captured_.clear(); }

private:
    Sink sink_;
    LogLevel minimumLevel_ = LogLevel::Debug;
    bool capturing_ = false;
    std::vector<LogLine> captured_;
};

}  // namespace furrow
