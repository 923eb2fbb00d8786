#include "progress/save_notice.h"

#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/ui/text_label.h"

namespace furrow {

namespace {

std::string FileName(const std::filesystem::path& file) {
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

std::string SaveNotice::OpenNews(const PrefsStore& store) {
    const PrefsOpenReport& report = store.OpenReport();
    switch (report.outcome) {
        case PrefsOpenReport::Outcome::RecoveredFromBackup:
            return "Your saved progress was damaged. It was restored from the last backup: what you played "
                   "after that backup is lost. The damaged file was kept as " +
                   FileName(report.movedAsideTo) + ".";
        case PrefsOpenReport::Outcome::StartedFresh:
            return "Your saved progress was damaged and no backup of it could be used, so the game starts "
                   "from the beginning. The damaged file was kept as " +
                   FileName(report.movedAsideTo) + ".";
        case PrefsOpenReport::Outcome::Unreadable:
            return "Your saved progress cannot be read, so the game starts from the beginning and saves "
                   "nothing. The file " +
                   FileName(store.File()) + " was left as it is.";
        case PrefsOpenReport::Outcome::NewerVersion:
            return "Your saved progress comes from a newer version of Furrow. This version plays from the "
                   "beginning without saving and leaves it untouched.";
        case PrefsOpenReport::Outcome::Opened:
        case PrefsOpenReport::Outcome::Created:
            break;
    }
    return "";
}

std::string SaveNotice::WriteFailure(const PrefsStore& store) {
    const std::string where = store.File().parent_path().empty() ? std::string("there is no data folder")
                              : store.IsDiskFull()
                                  ? "the disk is full"
                                  : store.File().parent_path().string() + " cannot be written";
    return "Your progress is not being saved: " + where +
           ". What was saved before is safe; what you play now is kept while the game runs and saved as "
           "soon as saving works again.";
}

void SaveNotice::ShowNews() {
    if (noticePanel->ActiveSelf()) {
        return;
    }
    PrefsStore& store = GetEngine().System<PrefsStore>();
    if (store.OpenNewsUntold()) {
        std::string text = OpenNews(store);
        // The open news already says that nothing is saved when that is the reason.
        const PrefsOpenReport::Outcome outcome = store.OpenReport().outcome;
        if (store.WriteFailureUntold() && outcome != PrefsOpenReport::Outcome::Unreadable &&
            outcome != PrefsOpenReport::Outcome::NewerVersion) {
            text += "\n" + WriteFailure(store);
        }
        store.MarkOpenNewsTold();
        store.MarkWriteFailureTold();
        Show(std::move(text));
    } else if (store.WriteFailureUntold()) {
        store.MarkWriteFailureTold();
        Show(WriteFailure(store));
    }
}

void SaveNotice::Show(std::string text) {
    noticeText->text = std::move(text);
    noticePanel->SetActive(true);
}

}  // namespace furrow
