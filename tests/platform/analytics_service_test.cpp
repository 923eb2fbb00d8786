/*
 * Checks the analytics service together with the reader of the file it writes. Events are appended
 * as one JSON line each, and the reader gives back the whole ones and the numbers of the lines it
 * had to skip. Services made by a test share one folder, so a second service stands for the next
 * run of the game. The last test covers the dependency check, which runs on another thread and may
 * not write to the log directly.
 */
#include "platform/services/analytics_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/log.h"
#include "platform/services/analytics_log_reader.h"
#include "support/temp_folder.h"

namespace furrow::test {
namespace {

class AnalyticsServiceTest : public ::testing::Test {
protected:
    AnalyticsServiceTest() : folder_("furrow-analytics") {
        log_.Mute();
        log_.StartCapture();
    }

    std::unique_ptr<AnalyticsService> Service(std::string session) {
        using namespace std::chrono;
        // 2026-12-22T20:31:07.250Z
        const auto at =
            sys_days{year{2026} / 12 / 22} + hours{20} + minutes{31} + seconds{7} + milliseconds{250};
        // The clock copies the time point, since the service still calls it after this function
        // has returned. A fixed time is what lets a test compare the file's text exactly.
        return std::make_unique<AnalyticsService>(
            log_, folder_.Path(), [at] { return at; }, std::move(session));
    }
    std::string FileText() const {
        // Binary mode keeps the line breaks as they were written on each platform, so the
        // comparison sees the real bytes.
        std::ifstream in(folder_ / AnalyticsService::kFileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder_;
    Log log_;
};

TEST_F(AnalyticsServiceTest, EventsAreAppendedWithTimeAndSessionAndReadBack) {
    {
        // The inner block ends the first service before the second one starts, as separate runs of
        // the game would.
        auto first = Service("first");
        first->Start();
        first->SendProgressionEvent(ProgressionStatus::Started, "env_1", "level_3");
        first->SendAdEvent(AnalyticsAdType::Interstitial, "level_load");
    }
    auto second = Service("second");
    second->Start();
    // Starting twice must change nothing: the file below has no extra line and no event written
    // twice.
    second->Start();
    second->SendProgressionEvent(ProgressionStatus::Failed, "mod_2", "level_3");

    EXPECT_EQ(
        FileText(),
        R"({"time":"2026-12-22T20:31:07.250Z","session":"first","event":"progression","status":"started","environment":"env_1","stage":"level_3"})"
        "\n"
        R"({"time":"2026-12-22T20:31:07.250Z","session":"first","event":"ad","type":"interstitial","location":"level_load"})"
        "\n"
        R"({"time":"2026-12-22T20:31:07.250Z","session":"second","event":"progression","status":"failed","environment":"mod_2","stage":"level_3"})"
        "\n");
    const AnalyticsLog log = AnalyticsLog::Read(folder_ / AnalyticsService::kFileName);
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_TRUE(log.skippedLines.empty());
    EXPECT_EQ(log.events[1].location, "level_load");
    EXPECT_EQ(log.events[2].session, "second");
    // Sent covers this service's own events only, so it holds 1 although the file has 3.
    EXPECT_EQ(second->Sent().size(), 1u);
}

TEST_F(AnalyticsServiceTest, ATornLastLineIsSkippedAndTheNextRunStartsAFreshLine) {
    {
        auto killed = Service("killed");
        killed->Start();
        killed->SendProgressionEvent(ProgressionStatus::Completed, "env_2", "level_7");
    }
    // The game died in the middle of its next line.
    std::ofstream(folder_ / AnalyticsService::kFileName, std::ios::app) << R"({"time":"2026-12-22T20:31)";
    const AnalyticsLog torn = AnalyticsLog::Read(folder_ / AnalyticsService::kFileName);
    EXPECT_EQ(torn.events.size(), 1u);
    EXPECT_EQ(torn.skippedLines, std::vector<int>{2});

    auto next = Service("next");
    next->Start();
    next->SendProgressionEvent(ProgressionStatus::Started, "env_1", "level_1");
    const AnalyticsLog log = AnalyticsLog::Read(folder_ / AnalyticsService::kFileName);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[1].session, "next");
    EXPECT_EQ(log.skippedLines, std::vector<int>{2});
}

TEST_F(AnalyticsServiceTest, ReadersSkipWhatIsNotAWholeEvent) {
    const AnalyticsLog log = AnalyticsLog::Parse(
        "not json\n"
        "\n"
        R"({"time":"t","session":"s","event":"progression","status":"won","environment":"env_1","stage":"level_1"})"
        "\n"
        R"({"time":"t","session":"s","event":"ad","type":"interstitial"})"
        "\n"
        R"([1,2])"
        "\n"
        R"({"time":"t","session":"s","event":"ad","type":"interstitial","location":"next_btn"})"
        "\n"
        // Whole JSON, but without its line break: cut off before the end of the write.
        R"({"time":"t","session":"s","event":"ad","type":"interstitial","location":"next_btn"})");
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.skippedLines, (std::vector<int>{1, 3, 4, 5, 7}));
    EXPECT_TRUE(AnalyticsLog::Read(folder_ / "absent.jsonl").missing);
}

TEST_F(AnalyticsServiceTest, EventsBeforeStartAreDroppedAndAnUnwritableFolderOnlyWarns) {
    auto early = Service("early");
    early->SendAdEvent(AnalyticsAdType::Interstitial, "play_btn");
    EXPECT_TRUE(early->Sent().empty());
    EXPECT_EQ(log_.Count("[analytics] events before the service started are dropped"), 1);

    // Something else took the log's place; no permission bits needed, so this holds for root too.
    std::filesystem::create_directory(folder_ / AnalyticsService::kFileName);
    auto blocked = Service("blocked");
    blocked->Start();
    blocked->SendAdEvent(AnalyticsAdType::Interstitial, "play_btn");
    blocked->SendAdEvent(AnalyticsAdType::Interstitial, "next_btn");
    // Events count as sent even when the file cannot be written, and two failed writes give a
    // single warning.
    EXPECT_EQ(blocked->Sent().size(), 2u);
    EXPECT_EQ(log_.Count("[analytics] cannot write"), 1);
}

TEST_F(AnalyticsServiceTest, DependencyCheckReportsOnAWorkerAndItsLinesReachTheLogAtTheFrameEnd) {
    auto analytics = Service("s");
    std::thread::id continuationThread;
    // Starts as a different status from the expected one, so Available can only have come from the
    // callback.
    DependencyStatus reported = DependencyStatus::UnavailableOther;
    analytics->CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        continuationThread = std::this_thread::get_id();
        reported = status;
        analytics->WorkerLines()->Error("from the worker");
    });
    // The callback writes the two locals from another thread without a lock, so they may be read
    // only after this wait.
    analytics->WaitForChecks();
    EXPECT_EQ(reported, DependencyStatus::Available);
    EXPECT_NE(continuationThread, std::this_thread::get_id());
    // The worker's line is held back until EndOfFrame, called here on the test's own thread,
    // passes it on to the log.
    EXPECT_FALSE(log_.Contains("from the worker"));
    analytics->EndOfFrame();
    EXPECT_TRUE(log_.Contains("from the worker"));
}

}  // namespace
}  // namespace furrow::test
