/*
 * Adds an entry to the journal the test supplies, or does nothing without one.
 */
#include "support/journal_probe.h"

#include "platform/scene_object.h"

namespace furrow::testing {

void JournalProbe::Note(const char* callback) {
    if (journal != nullptr) {
        journal->push_back(Object().Name() + "." + callback);
    }
}

}  // namespace furrow::testing
