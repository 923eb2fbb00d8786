/*
 * Drives the daily-rewards window from the state kept in DailyRewards. UpdateUI turns that state
 * into entry looks and buttons, and `readyToClaim` picks between two modes: while false, each
 * frame refreshes the countdown; while true, the window waits for a claim. The claim button passes
 * the claim to the streak, and the cash and the reward panel are handled in the onClaimPrize
 * listener. Order matters: OnCreate must find the streak before OnEnable subscribes to it, and the
 * entries must be built before UpdateUI can find one that is waiting.
 */
#include "monetization/daily_rewards_interface.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "game/game_texts.h"
#include "menus/home_manager.h"
#include "monetization/daily_reward_ui.h"
#include "monetization/daily_rewards.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/particle_effect.h"
#include "platform/scene.h"
#include "platform/scenes/scene_loader.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"
#include "progress/cash.h"

namespace furrow {

namespace {

// Cash paid per day of the streak: day d pays d times this, for the days 1 to kPaidDays.
constexpr int kCashPerDay = 100;
constexpr int kPaidDays = 7;

}  // namespace

// The required fields are used below without a null check. The others are tested before each use,
// so a field that loses Required() also needs a guard where it is used.
void DailyRewardsInterface::Describe(TypeBuilder<DailyRewardsInterface>& type) {
    type.Field("canvas", &DailyRewardsInterface::canvas).Required();
    type.Field("dailyRewardTemplate", &DailyRewardsInterface::dailyRewardTemplate).Required();
    type.Field("isDebug", &DailyRewardsInterface::isDebug);
    type.Field("panelDebug", &DailyRewardsInterface::panelDebug);
    type.Field("buttonAdvanceDay", &DailyRewardsInterface::buttonAdvanceDay);
    type.Field("buttonAdvanceHour", &DailyRewardsInterface::buttonAdvanceHour);
    type.Field("buttonReset", &DailyRewardsInterface::buttonReset);
    type.Field("buttonReloadScene", &DailyRewardsInterface::buttonReloadScene);
    type.Field("panelReward", &DailyRewardsInterface::panelReward).Required();
    type.Field("textReward", &DailyRewardsInterface::textReward).Required();
    type.Field("buttonCloseReward", &DailyRewardsInterface::buttonCloseReward).Required();
    type.Field("imageReward", &DailyRewardsInterface::imageReward).Required();
    type.Field("buttonClaim", &DailyRewardsInterface::buttonClaim).Required();
    type.Field("buttonClose", &DailyRewardsInterface::buttonClose).Required();
    type.Field("buttonCloseWindow", &DailyRewardsInterface::buttonCloseWindow);
    type.Field("textTimeDue", &DailyRewardsInterface::textTimeDue).Required();
    type.Field("dailyRewardsGroup", &DailyRewardsInterface::dailyRewardsGroup).Required();
    type.Field("scrollRect", &DailyRewardsInterface::scrollRect).Required();
    type.Field("cashVFX", &DailyRewardsInterface::cashVFX);
    type.Operation("PlayCashAnim", &DailyRewardsInterface::PlayCashAnim);
    type.Operation("OpenWindow", &DailyRewardsInterface::OpenWindow);
}

void DailyRewardsInterface::OnCreate() {
    // The window stays as the scene has it (closed) until the timer is ready: shown from here it
    // would stand empty and unchecked on the screen for the frame the scene comes in on.
    dailyRewards = Object().GetComponent<DailyRewards>();
}

// Subscribes on every enable and is undone in OnDisable, so switching the object off and on does
// not leave two listeners, which would pay one claim twice.
void DailyRewardsInterface::OnEnable() {
    dailyRewards->onClaimPrize.AddListener(*this, [this](int day) { OnClaimPrize(day); });
    dailyRewards->onInitialize.AddListener(
        *this, [this](bool error, std::string message) { OnInitialize(error, std::move(message)); });
}

// The entries come first because UpdateUI and SnapToReward both work through `dailyRewardsUI`.
void DailyRewardsInterface::OnStart() {
    BuildEntries();
    if (panelDebug) {
        panelDebug->SetActive(isDebug);
    }
    buttonClose->Object().SetActive(false);
    AttachButtons();
    UpdateUI();
    // Also when nothing is waiting: the timer may have been ready before the entries were made.
    SnapToReward();
}

void DailyRewardsInterface::OnFrame() {
    // The clock moves before the check, so the countdown is worked out with this frame's time
    // already added.
    dailyRewards->TickTime();
    CheckTimeDifference();
}

void DailyRewardsInterface::OnDisable() {
    // The streak may be destroyed before this component, so the reference is tested before the
    // listeners are taken off.
    if (DailyRewards* rewards = dailyRewards.Get()) {
        rewards->onClaimPrize.RemoveListeners(*this);
        rewards->onInitialize.RemoveListeners(*this);
    }
}

void DailyRewardsInterface::OnClaimPrize(int day) {
    // Paid before anything is shown, so that a fault in the panel cannot lose the cash.
    if (day >= 1 && day <= kPaidDays) {
        // Day 3 pays 300 and day 7 pays 700. A day outside 1 to 7 pays nothing here, but its panel
        // is still shown below.
        Cash::Add(GetEngine().System<PrefsStore>(), kCashPerDay * day);
        RefreshHomeCash();
    }
    panelReward->SetActive(true);
    const DailyReward& reward = dailyRewards->GetReward(day);
    imageReward->sprite = reward.sprite;
    textReward->text = GetEngine().Strings().Format(GameTexts::dailyYouGot, {reward.reward, reward.unit});
}

// On an error the window stays as it is. Otherwise the entries are refreshed before the window is
// shown, so it does not open with old states.
void DailyRewardsInterface::OnInitialize(bool error, std::string /*errorMessage*/) {
    if (error) {
        return;
    }
    UpdateUI();
    // Asks the streak and not `readyToClaim`, which stays false if this runs before OnStart has
    // built the entries.
    ShowWindow(dailyRewards->availableReward > 0 || dailyRewards->keepOpen);
    SnapToReward();
    // Fills in the countdown at once instead of on the next frame; it returns straight away when a
    // reward is waiting.
    CheckTimeDifference();
}

void DailyRewardsInterface::PlayCashAnim() {
    if (cashVFX) {
        cashVFX->Play();
    }
}

void DailyRewardsInterface::OpenWindow() {
    ShowWindow(true);
}

// Makes one entry per element of the streak's rewards, with days counted from 1. The vector keeps
// them in day order, which LayOutEntries and SnapToReward rely on.
void DailyRewardsInterface::BuildEntries() {
    Scene& scene = GetEngine().GetScene();
    SceneObject& group = *dailyRewardsGroup;
    const int days = static_cast<int>(dailyRewards->rewards.size());
    for (int day = 1; day <= days; ++day) {
        SceneObject& entryObject =
            scene.Instantiate(*dailyRewardTemplate, group.Position(), group.Rotation(), &group);
        entryObject.SetName("Day" + std::to_string(day));
        entryObject.SetLocalScale({1, 1, 1});
        entryObject.SetActive(true);
        DailyRewardUI* entry = entryObject.GetComponent<DailyRewardUI>();
        if (entry == nullptr) {
            throw std::logic_error("dailyRewardTemplate " + dailyRewardTemplate->Path() +
                                   " has no DailyRewardUI");
        }
        // The day and the reward are set before Initialize, so that it can already use them.
        entry->day = day;
        entry->reward = dailyRewards->GetReward(day);
        entry->Initialize();
        dailyRewardsUI.emplace_back(*entry);
    }
    LayOutEntries();
}

// Stacks the entries by their own heights: three entries of 120 get the offsets 0, 120 and 240,
// and the group becomes 360 high. An entry without a UiRect is passed over and takes up no room.
void DailyRewardsInterface::LayOutEntries() {
    float top = 0;
    for (const Ref<DailyRewardUI>& entry : dailyRewardsUI) {
        if (UiRect* rect = entry->Object().GetComponent<UiRect>()) {
            rect->anchorMin.y = rect->anchorMax.y = rect->pivot.y = 0;
            rect->offset.y = top;
            top += rect->size.y;
        }
    }
    if (UiRect* groupRect = dailyRewardsGroup->GetComponent<UiRect>()) {
        groupRect->anchorMin.y = groupRect->anchorMax.y = groupRect->pivot.y = 0;
        groupRect->size.y = top;
    }
}

void DailyRewardsInterface::AttachButtons() {
    buttonClaim->onClick.AddListener(*this, [this] { ClaimButton(); });
    buttonCloseReward->onClick.AddListener(*this, [this] { CloseRewardButton(); });
    buttonClose->onClick.AddListener(*this, [this] { CloseButton(); });
    if (buttonCloseWindow) {
        buttonCloseWindow->onClick.AddListener(*this, [this] { OpenWindow(); });
    }
    if (buttonAdvanceDay) {
        buttonAdvanceDay->onClick.AddListener(*this, [this] { AdvanceDayButton(); });
    }
    if (buttonAdvanceHour) {
        buttonAdvanceHour->onClick.AddListener(*this, [this] { AdvanceHourButton(); });
    }
    if (buttonReset) {
        buttonReset->onClick.AddListener(*this, [this] { ResetButton(); });
    }
    if (buttonReloadScene) {
        buttonReloadScene->onClick.AddListener(*this, [this] { ReloadSceneButton(); });
    }
}

void DailyRewardsInterface::UpdateUI() {
    DailyRewards& rewards = *dailyRewards;
    // Brings the streak up to date first, because the states below are read from its
    // availableReward and lastReward.
    rewards.CheckRewards();
    bool waiting = false;
    for (const Ref<DailyRewardUI>& entryRef : dailyRewardsUI) {
        DailyRewardUI& entry = *entryRef;
        // The waiting day is tested before the comparison with lastReward. With lastReward 2 and
        // availableReward 3, days 1 and 2 are claimed, day 3 can be claimed and day 4 onwards
        // cannot yet. An availableReward of 0 matches no entry, since days start at 1.
        if (entry.day == rewards.availableReward) {
            entry.state = DailyRewardState::UNCLAIMED_AVAILABLE;
            waiting = true;
        } else if (entry.day > rewards.lastReward) {
            entry.state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
        } else {
            entry.state = DailyRewardState::CLAIMED;
        }
        entry.Refresh();
    }
    // Exactly one of the two buttons shows, so a waiting reward has to be claimed before the close
    // button appears.
    buttonClaim->Object().SetActive(waiting);
    buttonClose->Object().SetActive(!waiting);
    if (waiting) {
        SnapToReward();
        textTimeDue->text = GetEngine().Strings().Text(GameTexts::dailyClaimReady);
    }
    readyToClaim = waiting;
}

void DailyRewardsInterface::SnapToReward() {
    if (dailyRewardsUI.empty()) {
        return;
    }
    const int last = static_cast<int>(dailyRewardsUI.size()) - 1;
    // lastReward is a day counted from 1, so used as an index from 0 it points at the day after
    // it. With seven entries that are the group's only children, lastReward 2 gives index 2 (day
    // 3) and a scroll position of 1 - 2/6, about 0.67; lastReward 7 is held at index 6, the
    // bottom.
    const int index = std::clamp(dailyRewards->lastReward, 0, last);
    const int siblings = dailyRewardsGroup->ChildCount();
    const int position = dailyRewardsUI[static_cast<std::size_t>(index)]->Object().SiblingIndex();
    // The list runs downwards from day 1 and the scroll view counts 1 at its top, so the first
    // entry shows at the top and the last at the bottom.
    scrollRect->SetVerticalNormalizedPosition(
        siblings > 1 ? 1.0f - static_cast<float>(position) / static_cast<float>(siblings - 1) : 1.0f);
}

void DailyRewardsInterface::CheckTimeDifference() {
    if (readyToClaim) {
        return;
    }
    const DateTimeTicks left = dailyRewards->GetTimeDifference();
    // Parts of a second are cut off, so 1 h 2 min 5.9 s reads "01:02:05" and the last partial
    // second reads "00:00:00" before the other branch is taken.
    if (left > DateTimeTicks(0)) {
        textTimeDue->text =
            GetEngine().Strings().Format(GameTexts::dailyComeBackIn, {DailyRewards::CountdownText(left)});
    } else {
        readyToClaim = true;
        // UpdateUI sets `readyToClaim` again from what it finds. If no entry is waiting it goes
        // back to false, and the next frame checks again.
        UpdateUI();
        SnapToReward();
    }
}

void DailyRewardsInterface::ShowWindow(bool shown) {
    canvas->Object().SetActive(shown);
}

void DailyRewardsInterface::RefreshHomeCash() {
    // The window outlives the home scene; elsewhere there is no cash text of the home menu.
    if (HomeManager* home = HomeManager::instance.Get()) {
        home->UpdateCashUI();
    }
}

// Pays nothing itself; OnClaimPrize does that as the streak's listener. The UpdateUI afterwards
// marks the entries anew and swaps the claim button for the close button once nothing is waiting.
void DailyRewardsInterface::ClaimButton() {
    dailyRewards->ClaimPrize();
    readyToClaim = false;
    UpdateUI();
}

// Closing the reward panel closes the whole window too, unless the streak is set to stay open.
void DailyRewardsInterface::CloseRewardButton() {
    panelReward->SetActive(false);
    ShowWindow(dailyRewards->keepOpen);
}

void DailyRewardsInterface::CloseButton() {
    ShowWindow(false);
}

void DailyRewardsInterface::AdvanceDayButton() {
    // Presses add up: two of them move debugTime on by two days. The stored streak is not written
    // here.
    dailyRewards->debugTime += std::chrono::duration_cast<DateTimeTicks>(std::chrono::days(1));
    UpdateUI();
}

void DailyRewardsInterface::AdvanceHourButton() {
    dailyRewards->debugTime += std::chrono::duration_cast<DateTimeTicks>(std::chrono::hours(1));
    UpdateUI();
}

void DailyRewardsInterface::ResetButton() {
    dailyRewards->Reset();
    dailyRewards->debugTime = DateTimeTicks(0);
    dailyRewards->lastRewardTime = RoundTripDateTime::Min();
    // The entries are not redrawn here. With the flag false, the next frame's CheckTimeDifference
    // takes over, and it calls UpdateUI once no time is left.
    readyToClaim = false;
}

void DailyRewardsInterface::ReloadSceneButton() {
    GetEngine().System<SceneLoader>().LoadScene(GetEngine().GetScene().Name());
}

}  // namespace furrow
