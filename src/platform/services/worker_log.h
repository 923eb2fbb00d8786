#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/log.h"

namespace furrow {

// Lines written on worker threads, handed to the engine's log (main thread only) once a frame.
class WorkerLog {
public:
    void Write(LogLevel level, std::string text);
    void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
    // Main thread: moves every waiting line into `log`, in the order written.
    void DrainInto(Log& log);

private:
    std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace furrow
