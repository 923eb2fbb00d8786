/*
 * Checks the app service against a recording host in place of the desktop, and separately the
 * function that picks the state folder. The fixture's tests call the app, then read what came of
 * it from the app itself, from a record shared with the host or from the captured log. Some tests
 * first set that record's clock or browser error, which the app then meets through the host. URL,
 * time zone and folder rules are tables of inputs with their expected results.
 */
#include "platform/services/app.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "platform/log.h"
#include "platform/services/state_folder.h"
#include "support/recording_app_host.h"

namespace furrow::test {
namespace {

class AppTest : public ::testing::Test {
protected:
    AppTest() : app_(log_, std::make_unique<RecordingAppHost>(record_), 3) {
        log_.Mute();
        log_.StartCapture();
    }

    // The order of these members matters: app_ is built from log_ and a host tied to record_, so
    // both come first and are destroyed after it.
    Log log_;
    RecordingAppHost::Record record_;
    App app_;
};

TEST_F(AppTest, OnlyWebAddressesReachTheBrowser) {
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://furrow.example/privacy", true},
        {"http://furrow.example", true},
        {"HTTPS://furrow.example/a?b=c#d", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"https://furrow.example/a b", false},
        {"https://furrow.example/\n--new-window", false},
        {"", false},
        {"ftp://furrow.example", false},
    };
    for (const Case& url : cases) {
        SCOPED_TRACE(url.url);
        record_.opened.clear();
        EXPECT_EQ(app_.OpenUrl(url.url), url.opened);
        EXPECT_EQ(record_.opened.size(), url.opened ? 1u : 0u);
    }
    // Captured lines add up over the whole loop: twelve addresses less the three opened ones leave
    // nine refusals.
    EXPECT_EQ(log_.Count("[app] not opening"), 9);

    // A well-formed address can still fail at the host; the error must reach both the result and
    // the log.
    record_.browserError = "cannot start xdg-open: No such file or directory";
    EXPECT_FALSE(app_.OpenUrl("https://furrow.example"));
    EXPECT_TRUE(log_.Contains("[app] cannot open https://furrow.example: cannot start xdg-open"));
}

TEST_F(AppTest, RandomRangeStaysInsideItsBounds) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int value = app_.RandomRange(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // The upper bound is exclusive, so the values are -2, -1, 0, 1 and 2. With 400 draws an even
    // generator practically never misses one.
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(app_.RandomRange(4, 4), 4);
    EXPECT_EQ(app_.RandomRange(4, 1), 4);
}

TEST_F(AppTest, LocalTimeIsWrittenWithSevenFractionalDigitsAndTheOffset) {
    using namespace std::chrono;
    // The microseconds make 1.234567 seconds, so the text needs a padding zero for its seventh
    // digit. Starting at 23:30 on New Year's Eve makes +90 minutes carry into the next day, month
    // and year.
    const auto utc = sys_days{year{2026} / 12 / 31} + hours{23} + minutes{30} + microseconds{1'234'567};
    struct Case {
        int offsetMinutes;
        const char* text;
    };
    for (const Case& zone :
         {Case{0, "2026-12-31T23:30:01.2345670+00:00"}, Case{90, "2027-01-01T01:00:01.2345670+01:30"},
          Case{-300, "2026-12-31T18:30:01.2345670-05:00"}}) {
        EXPECT_EQ((LocalDateTime{utc, minutes(zone.offsetMinutes)}.Iso8601()), zone.text);
    }
    record_.now = {utc, minutes(60)};
    EXPECT_EQ(app_.Now().Iso8601(), "2027-01-01T00:30:01.2345670+01:00");
}

TEST_F(AppTest, QuitAndScreenSleepAreRequestsForTheDesktop) {
    EXPECT_FALSE(app_.QuitRequested());
    app_.Quit();
    EXPECT_TRUE(app_.QuitRequested());
    EXPECT_EQ(app_.GetSleepTimeout(), SleepTimeout::SystemSetting);
    app_.SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(app_.GetSleepTimeout(), SleepTimeout::NeverSleep);
}

TEST(StateFolderTest, FollowsTheXdgRules) {
    struct Case {
        std::optional<std::filesystem::path> override;
        const char* xdgStateHome;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    // The first usable rule wins: the override as given, then an absolute XDG folder plus furrow,
    // then the default below home. A relative XDG path counts as unset.
    const Case cases[] = {
        {"/tmp/given", "/xdg", "/home/ann", "/tmp/given"},
        {std::nullopt, "/xdg", "/home/ann", "/xdg/furrow"},
        {std::nullopt, "relative/xdg", "/home/ann", "/home/ann/.local/state/furrow"},
        {std::nullopt, "", "/home/ann", "/home/ann/.local/state/furrow"},
        {std::nullopt, "", "", std::nullopt},
    };
    for (const Case& rule : cases) {
        EXPECT_EQ(ResolveStateFolder(rule.override, rule.xdgStateHome, rule.home), rule.expected);
    }
}

}  // namespace
}  // namespace furrow::test
