#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/prefs/add_prefs_store.h"
#include "platform/prefs/prefs_store.h"
#include "support/temp_folder.h"

namespace furrow::test {

// An engine with saved progress in a folder of its own and a captured, silent log.
class SettingsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    SettingsFixture() : folder_("furrow-settings") {
        engine_.GetLog().Mute();
        engine_.GetLog().StartCapture();
        store_ = &AddPrefsStore(engine_, folder_.Path());
    }

    PrefsStore& Store() { return *store_; }
    Log& GetLog() { return engine_.GetLog(); }
    Scene& GetScene() { return engine_.GetScene(); }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_.Tick(kFrame);
        }
    }

    TempFolder folder_;
    Engine engine_;
    PrefsStore* store_ = nullptr;
};

}  // namespace furrow::test
