#pragma once

#include <string>

#include "menus/scene_switch.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;
class Slider;
class TextLabel;

// The home menu, the first panel of the home scene: the player's cash, Play, the garage, the daily
// rewards, the privacy policy and the exit dialogue. The very first Play sets up the first unlocks and goes
// straight into career level 1 behind the loading bar; every later Play, like the garage button,
// opens `nextPanel` (the garage) at once. The garage button is missing the very first time the
// menu starts.
class HomeManager : public Component {
public:
    static inline Ref<HomeManager> instance;

    Ref<SceneObject> MainMenuPanel;
    // The daily-rewards window, opened over the menu by OpenDailyReward when no window was kept
    // from an earlier visit.
    Ref<SceneObject> dailyRewardsPanel;
    // Opened by Play (after the first) and by the garage button.
    Ref<SceneObject> nextPanel;
    // The loading panel of the first Play.
    Ref<SceneObject> loading;
    Ref<SceneObject> exitDialogue;
    // The garage button.
    Ref<SceneObject> tractorBtn;
    Ref<SceneObject> bgMusic;
    Ref<SceneObject> clickBtn;
    // Bar (range 0 to 100) and text of `loading`.
    Ref<Slider> loadingbar;
    Ref<TextLabel> percent;
    float timeToLoad = 0;
    // The cash as it was when the menu started; it does not follow later changes.
    Ref<TextLabel> earningTxt;
    // Opened in the system browser by ShowPrivacy; only http and https addresses are opened.
    std::string privacyPolicyLink;

    static void Describe(TypeBuilder<HomeManager>& type);

protected:
    void OnCreate() override;
    void OnStart() override;

public:
    void UpdateCashUI();
    void PlayButton();
    void OpenTractorSelection();
    // Opens `nextPanel` whatever `panel` is, and closes the menu and `loading`, all at once.
    void DoLoadingAnimation(Ref<SceneObject> panel);
    void OpenDailyReward();
    void Exitbtn();
    void YesButton();
    void NoButton();
    void ShowPrivacy();

private:
    void FirstPlay();
    Routine WaitforCareer();

    // The first Play's switch into the career; while it runs Play is ignored.
    SceneSwitch careerSwitch_;
};

}  // namespace furrow
