/*
 * Builds a small engine around the daily-rewards window, so that a test can choose the saved claim
 * and the device time, run frames and read the result from the scene. The constructor adds the
 * systems; a test then stores its preferences and calls Open, in that order, so that the stored
 * values decide what the window offers. Frames move the reward countdown, while the device time in
 * the shared record stands still until MoveDeviceClock changes it.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "monetization/daily_reward_ui.h"
#include "monetization/daily_rewards.h"
#include "monetization/daily_rewards_interface.h"
#include "monetization/round_trip_date_time.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scenes/scene_loader.h"
#include "platform/services/app.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_raycaster.h"
#include "progress/prefs_keys.h"
#include "setup/game_types.h"
#include "support/recording_app_host.h"
#include "support/shipped_strings.h"
#include "support/temp_folder.h"

namespace furrow::test {

// The shipped daily-rewards window in a scene of its own, on a store of its own, with the device's
// local time standing where the test puts it (22 December 2026, 23:10 at UTC+1) and frames of
// 1/60 s of real time.
class DailyRewardsFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr std::string_view kWindow = "dailyRewardsPanel";
    // The window alone; `overrides` are laid over the prefab instance ("fields" of its components).
    static std::string SceneWith(std::string_view overrides = "") {
        // The comma goes in only with overrides, so an empty argument still gives well-formed JSON
        // with the prefab name as the object's one entry.
        return std::string(R"({"objects": [{"prefab": "dailyRewardsPanel")") +
               (overrides.empty() ? "" : ", ") + std::string(overrides) + "}]}";
    }

    DailyRewardsFixture() : folder_("furrow-rewards") {
        using namespace std::chrono;
        // 22:10 UTC plus the 60-minute offset is 23:10 local time.
        record_.now.utc = sys_days(year{2026} / December / 22) + hours(22) + minutes(10);
        record_.now.utcOffset = minutes(60);
        engine_.GetLog().Mute();
        // The muted log is still captured, which lets a test count the warnings.
        engine_.GetLog().StartCapture();
        LoadShippedStrings(engine_);
        RegisterGameTypes(engine_.Types());
        prefs_ = &engine_.AddSystem<PrefsStore>(folder_.Path(), engine_.GetLog());
        engine_.AddSystem<App>(engine_.GetLog(), std::make_unique<RecordingAppHost>(record_), 1);
        loader_ = &engine_.AddSystem<SceneLoader>(engine_, ShippedAssets());
    }

    static std::filesystem::path ShippedAssets() {
        // With the variable unset the assets are looked for under the working directory.
        const char* source = std::getenv("FURROW_SOURCE_DIR");
        return std::filesystem::path(source != nullptr ? source : ".") / "assets";
    }

    // Loads the scene, plays the frame it comes in on and the one where the window first runs.
    void Open(std::string_view overrides = "") {
        const SceneLoadHandle load = loader_->LoadSceneFromText("Rewards", SceneWith(overrides), false);
        Tick(2);
        // A fatal assertion leaves only this helper, so the calling test carries on after a failed
        // load.
        ASSERT_TRUE(load.Done()) << (load.Errors().empty() ? "" : load.Errors().front().ToString());
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_.Tick(kFrame);
        }
    }

    // A claim of `day` stored `hoursAgo` hours before the device's time.
    void StoreClaim(int day, double hoursAgo) {
        prefs_->SetInt(PrefsKeys::LastReward, day);
        // A negative hoursAgo puts the claim in the future: -25 stores a time 25 hours ahead of
        // the device.
        prefs_->SetString(PrefsKeys::LastRewardTime, DeviceTimeIn(-hoursAgo).Text());
    }
    RoundTripDateTime DeviceTimeIn(double hours) const {
        // Ticks are whole numbers, so the fractional hours have to be rounded explicitly.
        return RoundTripDateTime::From(record_.now) +
               std::chrono::round<DateTimeTicks>(std::chrono::duration<double, std::ratio<3600>>(hours));
    }
    void MoveDeviceClock(double hours) {
        record_.now.utc += std::chrono::round<std::chrono::system_clock::duration>(
            std::chrono::duration<double, std::ratio<3600>>(hours));
    }

    SceneObject& Object(std::string_view path) {
        SceneObject* found = engine_.GetScene().Find(path);
        if (found == nullptr) {
            // Throwing fails the test with the path in the message instead of dereferencing null
            // in the callers.
            throw std::runtime_error("no object at " + std::string(path));
        }
        return *found;
    }
    // An absent object counts as inactive; use Object where its presence matters.
    bool IsActive(std::string_view path) {
        const SceneObject* found = engine_.GetScene().Find(path);
        return found != nullptr && found->ActiveInHierarchy();
    }
    const std::string& Text(std::string_view path) { return Object(path).GetComponent<TextLabel>()->text; }
    UiPressResult Press(std::string_view path) { return UiRaycaster::PressPath(engine_.GetScene(), path); }

    DailyRewards& Rewards() { return *Object(kWindow).GetComponent<DailyRewards>(); }
    DailyRewardsInterface& Window() { return *Object(kWindow).GetComponent<DailyRewardsInterface>(); }
    bool WindowOpen() { return IsActive("dailyRewardsPanel/canvas"); }
    DailyRewardState StateOf(int day) {
        return Object("**/dailyRewardsGroup/Day" + std::to_string(day)).GetComponent<DailyRewardUI>()->state;
    }
    int Cash() const { return prefs_->GetInt(PrefsKeys::TotalEarning); }

    // Members are destroyed in reverse order, so the engine goes before the folder and the record
    // that its systems were given.
    RecordingAppHost::Record record_;
    TempFolder folder_;
    Engine engine_;
    PrefsStore* prefs_ = nullptr;
    SceneLoader* loader_ = nullptr;
};

}  // namespace furrow::test
