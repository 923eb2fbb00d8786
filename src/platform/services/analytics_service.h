#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine_system.h"
#include "platform/services/analytics_app.h"
#include "platform/services/analytics_event.h"
#include "platform/services/dependency_status.h"
#include "platform/services/worker_log.h"

namespace furrow {

class Log;

// The two analytics services of the game, on the player's own machine.
//
// The first only checks its platform dependencies (that the state folder exists and takes
// writes) on a worker thread, and then offers its default application instance; it receives no
// events.
//
// The second receives the game's progression and ad events once started, and appends each as
// one JSON line (AnalyticsEvent) to analytics.jsonl in the state folder, with a UTC time stamp
// and the play session's id. A line goes out in a single write, and a last line left torn by a
// killed game is closed off at the next start, so readers only ever skip that one line. Sending
// never fails from the game's point of view: a log that cannot be written is reported once and
// the game goes on. Events sent before Start are dropped with a warning.
class AnalyticsService : public EngineSystem {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // `sessionId` empty draws a random one at Start; `clock` defaults to the system clock.
    AnalyticsService(Log& log, std::filesystem::path stateFolder, WallClock clock = {},
                     std::string sessionId = {});
    ~AnalyticsService() override;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // First service. `continuation` runs on a worker thread once the check has ended; it may
    // write an AnalyticsAppHandle and the WorkerLog, nothing that belongs to the main thread.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
    // The default application instance, for use once a check reported Available. Made with the
    // service and never changed, so any thread may read it.
    std::shared_ptr<const AnalyticsApp> DefaultInstance() const { return defaultApp_; }
    // Worker threads log here; the lines reach the engine's log at the end of the next frame.
    const std::shared_ptr<WorkerLog>& WorkerLines() const { return workerLog_; }
    // Tests: waits until every dependency check has run its continuation.
    void WaitForChecks();

    // Second service. Later calls keep the first session.
    void Start();
    bool IsStarted() const { return started_; }
    const std::string& SessionId() const { return sessionId_; }
    // Off: events are dropped unwritten and unrecorded (the player said no); on unless set.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    // Empties the log file and what this run recorded as sent. False, with the reason logged, when
    // the file cannot be emptied.
    bool DeleteLog();
    void SendProgressionEvent(ProgressionStatus status, std::string_view environment, std::string_view stage);
    void SendAdEvent(AnalyticsAdType type, std::string_view location);
    // The last kSentKept events this run sent, oldest first (also when the file could not be
    // written).
    static constexpr std::size_t kSentKept = 1000;
    const std::deque<AnalyticsEvent>& Sent() const { return sent_; }
    std::filesystem::path File() const { return folder_ / kFileName; }

    void EndOfFrame() override;

private:
    void Send(AnalyticsEvent event);
    bool OpenFile();
    void WriteLine(const std::string& line);
    std::string TimeStamp() const;

    Log& log_;
    std::filesystem::path folder_;
    WallClock clock_;
    std::string sessionId_;
    std::shared_ptr<const AnalyticsApp> defaultApp_;
    std::shared_ptr<WorkerLog> workerLog_ = std::make_shared<WorkerLog>();
    std::vector<std::thread> checks_;
    bool started_ = false;
    bool enabled_ = true;
    int fd_ = -1;
    bool warnedUnwritable_ = false;
    bool warnedNotStarted_ = false;
    std::deque<AnalyticsEvent> sent_;
};

}  // namespace furrow
