/*
 * Decides which day of the reward streak can be claimed by comparing the stored time of the last
 * claim with the clock plus a test offset. Start-up sets the date first, then reads the offset,
 * then works out the day, and reports the outcome through onInitialize. A claim pays through its
 * listeners, writes the three keys and runs the same check again, so the fields follow what is
 * stored. Unusable stored values are logged and replaced by defaults in memory.
 */
#include "monetization/daily_rewards.h"

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs/prefs_batch.h"
#include "platform/prefs/prefs_store.h"

namespace furrow {

namespace {

using namespace std::chrono;

constexpr DateTimeTicks kDay = duration_cast<DateTimeTicks>(days(1));

// Whether `from` moved by `addedHours` stays within the years 0001 to 9999, the dates the round-trip
// text can write.
bool StaysWritable(const RoundTripDateTime& from, std::int64_t addedHours) {
    // Counted in whole hours, before the offset is turned into ticks, so that a huge stored value
    // can be refused first. The upper end is excluded: at 22:30 on the last day of 9999 one added
    // hour passes, while two reach the year 10000 and fail.
    const std::int64_t start = floor<hours>(from.utc.time_since_epoch()).count();
    const std::int64_t first = floor<hours>(RoundTripDateTime::Min().utc.time_since_epoch()).count();
    const std::int64_t end = floor<hours>(sys_days(year{10000} / January / 1).time_since_epoch()).count();
    return start + addedHours >= first && start + addedHours < end;
}

}  // namespace

void DailyRewards::Describe(TypeBuilder<DailyRewards>& type) {
    DescribeCore(type);
    type.Field("rewards", &DailyRewards::rewards);
    type.Field("keepOpen", &DailyRewards::keepOpen);
    type.Operation("ClaimPrize", &DailyRewards::ClaimPrize);
    type.Operation("CheckRewards", &DailyRewards::CheckRewards);
    type.Operation("Reset", &DailyRewards::Reset);
}

void DailyRewards::OnStart() {
    InitializeTimer();
}

void DailyRewards::OnAppPause(bool paused) {
    // The base class handles the change before CheckRewards reads the clock. A day may have become
    // due, or the streak may have lapsed, while the game was away.
    DailyRewardsCore::OnAppPause(paused);
    if (!paused) {
        CheckRewards();
    }
}

void DailyRewards::ClaimPrize() {
    if (availableReward >= 1) {
        PrefsStore& store = Store();
        // The listeners pay the day's cash: paid and recorded together, so a day is never paid twice
        // nor recorded unpaid.
        const PrefsBatch claim(store);
        onClaimPrize.Invoke(availableReward);
        store.SetInt(LAST_REWARD, availableReward);
        // The offset is part of the recorded time because CheckRewards compares it with now +
        // debugTime; leaving it out would make an advanced clock look like time passed since the
        // claim.
        store.SetString(LAST_REWARD_TIME, (now + debugTime).Text());
        store.SetInt(DEBUG_TIME, static_cast<std::int32_t>(duration_cast<hours>(debugTime).count()));
    }
    // The batch has closed by now, and the keys are read back. Right after a claim no whole day
    // has passed, so availableReward becomes 0 and a second call pays nothing.
    CheckRewards();
}

DailyReward& DailyRewards::GetReward(int day) const {
    if (day < 1 || day > RewardCount()) {
        throw std::out_of_range("rewards has no day " + std::to_string(day) + " (it has " +
                                std::to_string(RewardCount()) + ")");
    }
    return *rewards[static_cast<std::size_t>(day - 1)];
}

DateTimeTicks DailyRewards::GetTimeDifference() const {
    // The last claim plus 24 hours, minus the shifted clock. Claimed at 10:00, with the clock at
    // 16:00 and an offset of 2 hours: -6 - 2 + 24 = 16 hours left. Zero or negative once the next
    // claim is due.
    return (lastRewardTime - now) - debugTime + duration_cast<DateTimeTicks>(hours(24));
}

void DailyRewards::CheckRewards() {
    const PrefsStore& store = Store();
    const std::string claimed = store.GetString(LAST_REWARD_TIME);
    lastReward = store.GetInt(LAST_REWARD);
    if (claimed.empty()) {
        availableReward = 1;
        return;
    }
    const std::optional<RoundTripDateTime> parsed = RoundTripDateTime::Parse(claimed);
    if (!parsed) {
        // Treated as no claim; the value stays stored until the next claim writes over it.
        if (warnedLastRewardTime_ != claimed) {
            warnedLastRewardTime_ = claimed;
            GetLog().Warning("[rewards] " + std::string(LAST_REWARD_TIME) + " \"" + claimed +
                             "\" is not a date and time; day 1 is offered");
        }
        lastRewardTime = RoundTripDateTime::Min();
        lastReward = 0;
        availableReward = 1;
        return;
    }
    if (lastReward < 0 || lastReward > RewardCount()) {
        if (warnedLastReward_ != lastReward) {
            warnedLastReward_ = lastReward;
            GetLog().Warning("[rewards] " + std::string(LAST_REWARD) + " " + std::to_string(lastReward) +
                             " is not a day of the " + std::to_string(RewardCount()) +
                             " rewards; the streak starts again");
        }
        // Only the day number is dropped; the stored time still counts. Within a day of that claim
        // nothing is offered, and after it day 1 is.
        lastReward = 0;
    }
    lastRewardTime = *parsed;
    // Whole days either way: a clock set back by a day counts like a day passed.
    const std::int64_t daysPassed = std::llabs(((now + debugTime) - lastRewardTime).count()) / kDay.count();
    if (daysPassed == 0) {
        availableReward = 0;
    } else if (daysPassed == 1) {
        if (lastReward == RewardCount()) {
            availableReward = 1;
            lastReward = 0;
        } else {
            availableReward = lastReward + 1;
        }
    } else {
        availableReward = 1;
        lastReward = 0;
    }
}

void DailyRewards::InitializeTimer() {
    // Has to come first: LoadDebugTime tests the offset against `now`, and CheckRewards needs
    // both. On a date error neither runs, and listeners get the message instead.
    InitializeDate();
    if (isErrorConnect) {
        onInitialize.Invoke(true, errorMessage);
        return;
    }
    LoadDebugTime();
    CheckRewards();
    onInitialize.Invoke(false, "");
}

void DailyRewards::LoadDebugTime() {
    const std::int32_t stored = Store().GetInt(DEBUG_TIME, 0);
    if (!StaysWritable(now, stored)) {
        GetLog().Warning("[rewards] " + std::string(DEBUG_TIME) + " " + std::to_string(stored) +
                         " hours would take the clock past the dates it can keep; 0 is used");
        debugTime = DateTimeTicks(0);
        return;
    }
    debugTime = duration_cast<DateTimeTicks>(hours(stored));
}

void DailyRewards::Reset() {
    PrefsStore& store = Store();
    // Clears only the stored keys, as one batch. The fields keep their values until CheckRewards
    // and LoadDebugTime read the store again.
    const PrefsBatch reset(store);
    store.DeleteKey(LAST_REWARD);
    store.DeleteKey(LAST_REWARD_TIME);
    store.DeleteKey(DEBUG_TIME);
}

PrefsStore& DailyRewards::Store() const {
    return GetEngine().System<PrefsStore>();
}

}  // namespace furrow
