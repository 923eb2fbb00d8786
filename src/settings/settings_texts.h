#pragma once

#include "platform/text/text_key.h"

namespace furrow {

// The texts the settings screen's code writes into its labels (the rows' labels are named by key
// in the settings prefabs).
struct SettingsTexts {
    static constexpr TextKey on{"settings.on"};
    static constexpr TextKey off{"settings.off"};
    // {0}: a whole number of percent.
    static constexpr TextKey percent{"settings.percent", 1};
    static constexpr TextKey consentAccepted{"settings.consentAccepted"};
    static constexpr TextKey consentDeclined{"settings.consentDeclined"};
    static constexpr TextKey consentUnanswered{"settings.consentUnanswered"};
    // {0}: how many events, {1}: the date of the first one, yyyy-mm-dd.
    static constexpr TextKey myDataSummary{"settings.myDataSummary", 2};
    static constexpr TextKey myDataEmpty{"settings.myDataEmpty"};
    static constexpr TextKey myDataDeleted{"settings.myDataDeleted"};
    // {0}: why the file cannot be read.
    static constexpr TextKey myDataUnreadable{"settings.myDataUnreadable", 1};

    static constexpr TextKey all[] = {on,           off,           percent,        consentAccepted,
                                      consentDeclined, consentUnanswered, myDataSummary, myDataEmpty,
                                      myDataDeleted, myDataUnreadable};
};

}  // namespace furrow
