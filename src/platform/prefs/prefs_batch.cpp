/*
 * Brackets a scope with BeginBatch and EndBatch, and keeps its changes unless an exception is
 * leaving it.
 */
#include "platform/prefs/prefs_batch.h"

#include <exception>

namespace furrow {

PrefsBatch::PrefsBatch(PrefsStore& store) : store_(store), exceptionsAtStart_(std::uncaught_exceptions()) {
    store_.BeginBatch();
}

PrefsBatch::~PrefsBatch() {
    // Comparing counts lets a batch made while another exception is already unwinding still
    // commit.
    store_.EndBatch(std::uncaught_exceptions() == exceptionsAtStart_);
}

}  // namespace furrow
