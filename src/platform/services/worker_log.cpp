/*
 * Gathers lines under a mutex and swaps the whole list out to drain it, so writing to the log does
 * not hold up the workers.
 */
#include "platform/services/worker_log.h"

#include <utility>

namespace furrow {

void WorkerLog::Write(LogLevel level, std::string text) {
    const std::lock_guard lock(mutex_);
    lines_.push_back({level, std::move(text)});
}

void WorkerLog::DrainInto(Log& log) {
    std::vector<LogLine> lines;
    {
        const std::lock_guard lock(mutex_);
        lines.swap(lines_);
    }
    for (const LogLine& line : lines) {
        log.Write(line.level, line.text);
    }
}

}  // namespace furrow
