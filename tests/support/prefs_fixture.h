#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/log.h"
#include "platform/prefs/prefs_store.h"
#include "support/temp_folder.h"

namespace furrow::test {

// A data folder of its own and a captured, silent log for stores opened on it.
class PrefsFixture : public ::testing::Test {
protected:
    PrefsFixture() : folder_("furrow-prefs") {
        log_.Mute();
        log_.StartCapture();
    }

    std::unique_ptr<PrefsStore> OpenStore() { return std::make_unique<PrefsStore>(folder_.Path(), log_); }
    std::filesystem::path StoreFile() const { return folder_.Path() / PrefsStore::kFileName; }

    TempFolder folder_;
    Log log_;
};

}  // namespace furrow::test
