// analytics-report: prints the level funnel of the game's analytics log.
//   analytics-report                 the log in the player's state folder
//   analytics-report --data-dir DIR  the log in DIR (as the game's --data-dir)
//   analytics-report FILE            that file
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/analytics_log_reader.h"
#include "platform/services/analytics_report.h"
#include "platform/services/analytics_service.h"
#include "platform/services/state_folder.h"

namespace {

// Returns the exit code for a wrong command line, 2, so main can pass it straight on; other
// failures give 1.
int Usage() {
    std::fprintf(stderr, "usage: analytics-report [--data-dir DIR | FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using furrow::AnalyticsService;
    std::optional<std::filesystem::path> file;
    std::optional<std::filesystem::path> folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // As the last argument, with no folder after it, the option matches no branch and ends in
        // the usage text.
        if (arg == "--data-dir" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg.starts_with("--data-dir=")) {
            // 11 is the length of "--data-dir=", so the rest is the folder.
            folder = std::filesystem::path(arg.substr(11));
        } else if (!arg.starts_with("-") && !file) {
            // Only the first plain argument is taken as the file; a second one leads to the usage
            // text.
            file = std::filesystem::path(arg);
        } else {
            return Usage();
        }
    }
    // A file named on the command line wins, and a folder given beside it is then not looked at.
    if (!file) {
        std::optional<std::filesystem::path> state = furrow::ResolveStateFolder(folder);
        if (!state) {
            std::fprintf(stderr, "analytics-report: no home folder; give --data-dir or a file\n");
            return 1;
        }
        file = *state / AnalyticsService::kFileName;
    }
    const furrow::AnalyticsLog log = furrow::AnalyticsLog::Read(*file);
    if (!log.error.empty()) {
        std::fprintf(stderr, "analytics-report: %s\n", log.error.c_str());
        return 1;
    }
    // A log that does not exist yet is a normal state, reported on standard output with exit code
    // 0.
    if (log.missing) {
        std::printf("%s: no analytics log yet\n", file->string().c_str());
        return 0;
    }
    const std::string report = furrow::AnalyticsReport(log).Format(file->string());
    std::fputs(report.c_str(), stdout);
    return 0;
}
