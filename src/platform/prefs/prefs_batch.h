#pragma once

#include "platform/prefs/prefs_store.h"

namespace furrow {

// One player action that changes several keys (a purchase, a claim, a level's result): the
// changes made through the store while the batch is alive reach the file in one transaction when
// it closes, so a kill, a full disk or a power loss leaves all of them or none. Reads inside the
// batch see its changes at once. A batch left by an exception undoes its changes, in memory too.
// Batches nest; the outermost one commits.
//
//     PrefsBatch purchase(store);
//     if (Cash::TrySpend(store, price)) store.SetInt(PrefsKeys::farmTractor(index), 1);
class PrefsBatch {
public:
    explicit PrefsBatch(PrefsStore& store);
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

private:
    PrefsStore& store_;
    int exceptionsAtStart_;
};

}  // namespace furrow
