/*
 * Shows the analytics log as a summary line and a list of its latest events. Show reads the file
 * afresh on each call and rewrites both labels, so enabling the page and deleting the log both go
 * through it and no copy of the log is kept between calls.
 */
#include "settings/my_data_page.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/services/analytics_log_reader.h"
#include "platform/services/analytics_service.h"
#include "platform/text/string_table.h"
#include "platform/ui/text_label.h"
#include "settings/settings_texts.h"

namespace furrow {

namespace {

// "2026-01-01 12:00  completed  env_1  level_3" or "... interstitial  next_btn".
std::string Line(const AnalyticsEvent& event) {
    // Sixteen characters reach the minutes: "2026-01-01T12:00:05" becomes "2026-01-01T12:00", and
    // the T is then replaced by a space. A shorter time is kept whole.
    std::string when = event.time.substr(0, 16);
    std::replace(when.begin(), when.end(), 'T', ' ');
    if (event.kind == AnalyticsEventKind::Ad) {
        return when + "  " + AnalyticsAdTypeName(event.adType) + "  " + event.location;
    }
    return when + "  " + ProgressionStatusName(event.status) + "  " + event.environment + "  " + event.stage;
}

}  // namespace

void MyDataPage::Describe(TypeBuilder<MyDataPage>& type) {
    type.Field("summaryText", &MyDataPage::summaryText).Required();
    type.Field("eventsText", &MyDataPage::eventsText).Required();
    type.Field("shownEvents", &MyDataPage::shownEvents);
    type.Operation("Show", &MyDataPage::Show);
    type.Operation("DeleteMyData", &MyDataPage::DeleteMyData);
}

void MyDataPage::OnEnable() {
    Show();
}

void MyDataPage::Show() {
    const AnalyticsService& analytics = GetEngine().System<AnalyticsService>();
    const StringTable& strings = GetEngine().Strings();
    const AnalyticsLog log = AnalyticsLog::Read(analytics.File());
    if (!log.error.empty()) {
        summaryText->text = strings.Format(SettingsTexts::myDataUnreadable, {log.error});
        // Each early return clears the list too, or lines from an earlier Show would remain under
        // the new summary.
        eventsText->text.clear();
        return;
    }
    if (log.events.empty()) {
        summaryText->text = strings.Text(SettingsTexts::myDataEmpty);
        eventsText->text.clear();
        return;
    }
    // The date comes from the first event in the log, cut to its ten characters of year, month and
    // day.
    summaryText->text = strings.Format(SettingsTexts::myDataSummary,
                                       {static_cast<int>(log.events.size()), log.events.front().time.substr(0, 10)});
    std::string lines;
    // Start of the tail to list: with 20 events and shownEvents 8 it is 12, so events 12 to 19 are
    // listed. With 5 events it is 0 and all are listed. A negative shownEvents counts as 0, which
    // gives an empty list; without the clamp the cast would turn it into a huge number.
    const auto first = log.events.size() > static_cast<std::size_t>(std::max(shownEvents, 0))
                           ? log.events.size() - static_cast<std::size_t>(std::max(shownEvents, 0))
                           : 0;
    for (std::size_t i = first; i < log.events.size(); ++i) {
        lines += (lines.empty() ? "" : "\n") + Line(log.events[i]);
    }
    eventsText->text = lines;
}

void MyDataPage::DeleteMyData() {
    AnalyticsService& analytics = GetEngine().System<AnalyticsService>();
    const bool deleted = analytics.DeleteLog();
    // Show runs before the message is set, because it rewrites the summary itself. When the
    // deletion fails, its summary of the log stays.
    Show();
    if (deleted) {
        summaryText->text = GetEngine().Strings().Text(SettingsTexts::myDataDeleted);
    }
}

}  // namespace furrow
