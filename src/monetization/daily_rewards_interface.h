#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

class Button;
class Canvas;
class DailyRewardUI;
class DailyRewards;
class Image;
class ParticleEffect;
class ScrollView;
class TextLabel;

// The daily-rewards window: one entry per day of the streak in a scrolling list, the claim and
// close buttons, the countdown to the next claim and the panel that announces a claimed reward.
// Claiming day d pays 100 x d cash for the days 1 to 7. Opens by itself at the start when a reward
// is waiting (or always, with the streak's keepOpen). Its `canvas` is a child of the window's
// object, which stays active to keep the reward clock running while the window is closed.
class DailyRewardsInterface : public Component {
public:
    Ref<Canvas> canvas;
    // An inactive entry with a DailyRewardUI, copied once per day.
    Ref<SceneObject> dailyRewardTemplate;
    // Shows the test controls.
    bool isDebug = false;
    Ref<SceneObject> panelDebug;
    // Test controls; each is attached only when set.
    Ref<Button> buttonAdvanceDay;
    Ref<Button> buttonAdvanceHour;
    Ref<Button> buttonReset;
    Ref<Button> buttonReloadScene;
    Ref<SceneObject> panelReward;
    Ref<TextLabel> textReward;
    Ref<Button> buttonCloseReward;
    Ref<Image> imageReward;
    Ref<Button> buttonClaim;
    Ref<Button> buttonClose;
    // Opens the window; may be left unset.
    Ref<Button> buttonCloseWindow;
    Ref<TextLabel> textTimeDue;
    // The scroll view's content: the entries stack in it from the top, and its height follows them.
    Ref<SceneObject> dailyRewardsGroup;
    Ref<ScrollView> scrollRect;
    bool readyToClaim = false;
    std::vector<Ref<DailyRewardUI>> dailyRewardsUI;
    // The streak on the same object.
    Ref<DailyRewards> dailyRewards;
    Ref<ParticleEffect> cashVFX;

    static void Describe(TypeBuilder<DailyRewardsInterface>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

public:
    // Shows the reward panel for `day` and pays its cash.
    void OnClaimPrize(int day);
    void OnInitialize(bool error, std::string errorMessage);
    void PlayCashAnim();
    // Switches the window's canvas on.
    void OpenWindow();

private:
    void BuildEntries();
    void LayOutEntries();
    void AttachButtons();
    void UpdateUI();
    void SnapToReward();
    void CheckTimeDifference();
    void ShowWindow(bool shown);
    void RefreshHomeCash();

    void ClaimButton();
    void CloseRewardButton();
    void CloseButton();
    void AdvanceDayButton();
    void AdvanceHourButton();
    void ResetButton();
    void ReloadSceneButton();
};

}  // namespace furrow
