#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "monetization/daily_reward.h"
#include "monetization/daily_rewards_core.h"
#include "monetization/round_trip_date_time.h"
#include "platform/ref.h"
#include "platform/type_builder.h"
#include "platform/ui/ui_event.h"
#include "progress/prefs_keys.h"

namespace furrow {

class PrefsStore;

// The streak rules of the daily rewards and the keys that carry the streak between launches. A
// claim is possible 24 hours after the previous one; the day after it is offered until 48 hours
// have passed, after which (and after the last day of the list) the streak starts again at day 1.
// Sits on the window's object next to DailyRewardsInterface.
class DailyRewards : public DailyRewardsCore<DailyRewards> {
public:
    static constexpr std::string_view LAST_REWARD_TIME = PrefsKeys::LastRewardTime;
    static constexpr std::string_view LAST_REWARD = PrefsKeys::LastReward;
    static constexpr std::string_view DEBUG_TIME = PrefsKeys::DebugTime;

    // The streak, day 1 first.
    std::vector<Ref<DailyReward>> rewards;
    // Time of the last claim, from "LastRewardTime"; the smallest date-time when there is none.
    RoundTripDateTime lastRewardTime = RoundTripDateTime::Min();
    // The day that can be claimed now; 0 when none.
    int availableReward = 0;
    // The last claimed day, from "LastReward"; 0 when none.
    int lastReward = 0;
    // Keep the window open when nothing is waiting.
    bool keepOpen = false;
    // (day), when a day is claimed.
    UiEvent<int> onClaimPrize;
    // Added to the clock by the test controls; whole hours in "DebugTime".
    DateTimeTicks debugTime{0};

    static void Describe(TypeBuilder<DailyRewards>& type);

protected:
    void OnStart() override;
    void OnAppPause(bool paused) override;

public:
    void ClaimPrize();
    // Entry day - 1 of `rewards`; a day the list does not hold is a fault of the scene.
    DailyReward& GetReward(int day) const;
    // Time left until the next claim.
    DateTimeTicks GetTimeDifference() const;
    void CheckRewards();
    void InitializeTimer();
    void LoadDebugTime();
    // Removes the three keys of the streak.
    void Reset();

    static std::string_view GetLastRewardKey() { return LAST_REWARD; }
    static std::string_view GetLastRewardTimeKey() { return LAST_REWARD_TIME; }
    static std::string_view GetDebugTimeKey() { return DEBUG_TIME; }

private:
    PrefsStore& Store() const;
    int RewardCount() const { return static_cast<int>(rewards.size()); }

    // The stored values last warned about, so that a bad value is logged once, not every refresh.
    std::string warnedLastRewardTime_;
    std::optional<int> warnedLastReward_;
};

}  // namespace furrow
