/*
 * Asks the prefs store at the start and on every frame for news the player has not been told, and
 * opens a panel with it. ShowNews picks the news and marks it told, OpenNews and WriteFailure
 * build the words, and Show fills the panel.
 */
#include "progress/save_notice.h"

#include "game/game_texts.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/ui/text_label.h"

namespace furrow {

namespace {

std::string FileName(const std::filesystem::path& file) {
    // Only the last path component, so "saves/a.bak" is shown as "a.bak".
    return file.filename().string();
}

}  // namespace

void SaveNotice::Describe(TypeBuilder<SaveNotice>& type) {
    type.Field("noticePanel", &SaveNotice::noticePanel);
    type.Field("noticeText", &SaveNotice::noticeText);
    type.Operation("OKButton", &SaveNotice::OKButton);
}

void SaveNotice::OnStart() {
    ShowNews();
}

void SaveNotice::OnFrame() {
    ShowNews();
}

void SaveNotice::OKButton() {
    noticePanel->SetActive(false);
}

std::string SaveNotice::OpenNews(const PrefsStore& store, const StringTable& strings) {
    const PrefsOpenReport& report = store.OpenReport();
    switch (report.outcome) {
        case PrefsOpenReport::Outcome::RecoveredFromBackup:
            return strings.Format(GameTexts::saveRestoredFromBackup, {FileName(report.movedAsideTo)});
        case PrefsOpenReport::Outcome::StartedFresh:
            return strings.Format(GameTexts::saveStartedFresh, {FileName(report.movedAsideTo)});
        case PrefsOpenReport::Outcome::Unreadable:
            // Names the store's own file, where the two cases above name the copy that was moved
            // aside.
            return strings.Format(GameTexts::saveUnreadable, {FileName(store.File())});
        case PrefsOpenReport::Outcome::NewerVersion:
            return strings.Text(GameTexts::saveNewerVersion);
        case PrefsOpenReport::Outcome::Opened:
        case PrefsOpenReport::Outcome::Created:
            break;
    }
    return "";
}

std::string SaveNotice::WriteFailure(const PrefsStore& store, const StringTable& strings) {
    // The missing folder is tested first because the last branch prints the folder, which would be
    // empty there.
    const std::string where = store.File().parent_path().empty() ? strings.Text(GameTexts::saveNoDataFolder)
                              : store.IsDiskFull()               ? strings.Text(GameTexts::saveDiskFull)
                                                                 : strings.Format(GameTexts::saveCannotWrite,
                                                                                  {store.File().parent_path().string()});
    return strings.Format(GameTexts::saveNotSaving, {where});
}

void SaveNotice::ShowNews() {
    // While the panel is open nothing is marked told, so later news waits until OK closes it
    // instead of replacing unread text.
    if (noticePanel->ActiveSelf()) {
        return;
    }
    PrefsStore& store = GetEngine().System<PrefsStore>();
    const StringTable& strings = GetEngine().Strings();
    if (store.OpenNewsUntold()) {
        std::string text = OpenNews(store, strings);
        // The open news already says that nothing is saved when that is the reason.
        const PrefsOpenReport::Outcome outcome = store.OpenReport().outcome;
        if (store.WriteFailureUntold() && outcome != PrefsOpenReport::Outcome::Unreadable &&
            outcome != PrefsOpenReport::Outcome::NewerVersion) {
            text += "\n" + WriteFailure(store, strings);
        }
        store.MarkOpenNewsTold();
        // Marked even when the failure text was left out; otherwise the branch below would open
        // the panel again after OK.
        store.MarkWriteFailureTold();
        Show(std::move(text));
    } else if (store.WriteFailureUntold()) {
        store.MarkWriteFailureTold();
        Show(WriteFailure(store, strings));
    }
}

void SaveNotice::Show(std::string text) {
    // The text is set first, so the panel never opens with the previous message.
    noticeText->text = std::move(text);
    noticePanel->SetActive(true);
}

}  // namespace furrow
