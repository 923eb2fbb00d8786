/*
 * Checks the state folder on worker threads and appends the game's analytics events to a log file.
 * The public send methods build an event and pass it to Send, which applies the enabled and
 * started conditions, stamps it and hands the line to WriteLine. The file is opened by Start, and
 * again by a later write if that failed. Workers report through a shared log of their own, which
 * EndOfFrame drains into the engine's log.
 */
#include "platform/services/analytics_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>
#include <utility>

#include "platform/log.h"

namespace furrow {

namespace {

// Two 32-bit draws of eight hex digits each make 16 characters, and the 17th byte holds the
// terminator. Zero padding keeps the length fixed: a draw of 42 prints as 0000002a.
std::string RandomSessionId() {
    std::random_device device;
    char text[17];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

// Creates the folder when needed and checks that a file can be created in it.
DependencyStatus CheckFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        return DependencyStatus::UnavailableMissing;
    }
    // Creating a file in a folder takes both write and search permission on it, hence the two
    // flags.
    return access(folder.c_str(), W_OK | X_OK) == 0 ? DependencyStatus::Available
                                                    : DependencyStatus::UnavailablePermission;
}

}  // namespace

AnalyticsService::AnalyticsService(Log& log, std::filesystem::path stateFolder, WallClock clock,
                                   std::string sessionId)
    : log_(log), folder_(std::move(stateFolder)), clock_(std::move(clock)), sessionId_(std::move(sessionId)) {
    if (!clock_) {
        clock_ = [] { return std::chrono::system_clock::now(); };
    }
    // Filled in while still mutable, then kept through a pointer to const.
    auto app = std::make_shared<AnalyticsApp>();
    app->folder = folder_;
    defaultApp_ = std::move(app);
}

AnalyticsService::~AnalyticsService() {
    // Destroying a std::thread that has not been joined ends the program, so the checks are joined
    // before the members go.
    WaitForChecks();
    if (fd_ >= 0) {
        close(fd_);
    }
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // The worker gets copies and a shared pointer rather than `this`, so it touches no member of
    // the service.
    checks_.emplace_back([folder = folder_, continuation = std::move(continuation), log = workerLog_] {
        const DependencyStatus status = CheckFolder(folder);
        // An exception that leaves a thread's function would end the program, so it is turned into
        // a log line here.
        try {
            continuation(status);
        } catch (const std::exception& error) {
            log->Error(std::string("[analytics] dependency check continuation failed: ") + error.what());
        }
    });
}

void AnalyticsService::WaitForChecks() {
    for (std::thread& check : checks_) {
        if (check.joinable()) {
            check.join();
        }
    }
    checks_.clear();
}

void AnalyticsService::Start() {
    if (started_) {
        return;
    }
    started_ = true;
    if (sessionId_.empty()) {
        sessionId_ = RandomSessionId();
    }
    OpenFile();
}

void AnalyticsService::SendProgressionEvent(ProgressionStatus status, std::string_view environment,
                                            std::string_view stage) {
    AnalyticsEvent event;
    event.kind = AnalyticsEventKind::Progression;
    event.status = status;
    event.environment = environment;
    event.stage = stage;
    Send(std::move(event));
}

void AnalyticsService::SendAdEvent(AnalyticsAdType type, std::string_view location) {
    AnalyticsEvent event;
    event.kind = AnalyticsEventKind::Ad;
    event.adType = type;
    event.location = location;
    Send(std::move(event));
}

void AnalyticsService::EndOfFrame() {
    workerLog_->DrainInto(log_);
}

bool AnalyticsService::DeleteLog() {
    sent_.clear();
    // An open file is emptied through its descriptor, which stays usable: in append mode the next
    // write lands at the new end, offset 0. Without a descriptor the path is used, and a file that
    // does not exist counts as emptied.
    const bool emptied = fd_ >= 0 ? ftruncate(fd_, 0) == 0 : truncate(File().c_str(), 0) == 0 || errno == ENOENT;
    if (!emptied) {
        log_.Warning("[analytics] cannot empty " + File().string() + ": " + std::strerror(errno));
    }
    return emptied;
}

void AnalyticsService::Send(AnalyticsEvent event) {
    // Tested before the started flag, so a service that is switched off does not warn about
    // dropped events either.
    if (!enabled_) {
        return;
    }
    if (!started_) {
        if (!warnedNotStarted_) {
            warnedNotStarted_ = true;
            log_.Warning("[analytics] events before the service started are dropped");
        }
        return;
    }
    event.time = TimeStamp();
    event.session = sessionId_;
    WriteLine(event.ToJsonLine() + "\n");
    // Recorded whether or not the write succeeded, and moved only after the line was built from
    // it. The 1001st event pushes out the oldest.
    sent_.push_back(std::move(event));
    if (sent_.size() > kSentKept) {
        sent_.pop_front();
    }
}

bool AnalyticsService::OpenFile() {
    if (fd_ >= 0) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path file = File();
    // Read access is needed for the check of the last byte below. Append mode puts each write at
    // the current end of the file, and O_CLOEXEC keeps the descriptor out of programs the game
    // starts.
    fd_ = open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        if (!warnedUnwritable_) {
            warnedUnwritable_ = true;
            log_.Warning("[analytics] cannot write " + file.string() + ": " + std::strerror(errno) +
                         "; events of this run are not kept");
        }
        return false;
    }
    // A line torn by a killed run is closed off, so that the next event starts a line of its own.
    struct stat info {};
    // Starting from a line break means that an empty file, or one whose last byte cannot be read,
    // gets no extra break.
    char last = '\n';
    if (fstat(fd_, &info) == 0 && info.st_size > 0 && pread(fd_, &last, 1, info.st_size - 1) == 1 &&
        last != '\n') {
        // WriteLine calls OpenFile again, but fd_ is already set, so that call returns at once.
        WriteLine("\n");
    }
    return true;
}

void AnalyticsService::WriteLine(const std::string& line) {
    if (!OpenFile()) {
        return;
    }
    const ssize_t written = write(fd_, line.data(), line.size());
    // The flag is shared with OpenFile, so a run logs one warning at most, whichever step fails
    // first.
    if (written != static_cast<ssize_t>(line.size()) && !warnedUnwritable_) {
        warnedUnwritable_ = true;
        log_.Warning("[analytics] cannot write " + File().string() + ": " +
                     (written < 0 ? std::strerror(errno) : "short write"));
    }
}

std::string AnalyticsService::TimeStamp() const {
    using namespace std::chrono;
    // Splits the time into a date and the rest of the day: a remainder of 73,867,250 ms prints as
    // 20:31:07.250. Flooring keeps that remainder from going negative, even before 1970.
    const auto now = floor<milliseconds>(clock_());
    const auto days = floor<std::chrono::days>(now);
    const year_month_day date{days};
    const hh_mm_ss<milliseconds> time{now - days};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

}  // namespace furrow
