/*
 * Shows the stored consent answer as a line of text and hands a new answer to the ads manager. The
 * text is refreshed whenever the row is enabled and after an answer has been passed on. Nothing is
 * kept here: the state lives in two stored texts, one telling whether the question was answered,
 * the other how.
 */
#include "settings/consent_choice.h"

#include "monetization/ads_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs/prefs_store.h"
#include "platform/text/string_table.h"
#include "platform/ui/text_label.h"
#include "progress/prefs_keys.h"
#include "settings/settings_texts.h"

namespace furrow {

void ConsentChoice::Describe(TypeBuilder<ConsentChoice>& type) {
    type.Field("stateText", &ConsentChoice::stateText).Required();
    type.Operation("AcceptConsent", &ConsentChoice::AcceptConsent);
    type.Operation("DeclineConsent", &ConsentChoice::DeclineConsent);
    type.Operation("Show", &ConsentChoice::Show);
}

void ConsentChoice::OnEnable() {
    Show();
}

void ConsentChoice::AcceptConsent() {
    Answer(true);
}

void ConsentChoice::DeclineConsent() {
    Answer(false);
}

void ConsentChoice::Show() {
    const PrefsStore& prefs = GetEngine().System<PrefsStore>();
    const std::string answer = prefs.GetString(PrefsKeys::Consent);
    const StringTable& strings = GetEngine().Strings();
    // This key is tested first: unless it is exactly "False" the row shows unanswered, whatever
    // the consent text holds. With "False" and a consent of "true" in lower case, it shows
    // declined.
    if (prefs.GetString(PrefsKeys::FirstTime) != "False") {
        stateText->text = strings.Text(SettingsTexts::consentUnanswered);
    } else {
        // Any stored text but "True" is replayed as declined at start, so it shows as declined.
        stateText->text = strings.Text(answer == "True" ? SettingsTexts::consentAccepted : SettingsTexts::consentDeclined);
    }
}

void ConsentChoice::Answer(bool accepted) {
    // Without an ads manager the answer is dropped with a warning and the text stays as it was.
    if (!AdsManager::Instance) {
        GetLog().Warning("[settings] no ads manager to take the consent answer");
        return;
    }
    AdsManager::Instance->ChangeConsent(accepted);
    Show();
}

}  // namespace furrow
