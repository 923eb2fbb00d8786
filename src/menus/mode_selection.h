#pragma once

#include <vector>

#include "menus/game_mode.h"
#include "menus/panel_switch.h"
#include "menus/scene_switch.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;
class Slider;
class TextLabel;

// The panel of the home scene on which the player picks career or parking: the loading bar fills
// and that mode's level list opens. Back reloads the home scene. The large banner is up while the
// panel is shown.
class ModeSelection : public Component {
public:
    static inline Ref<ModeSelection> instance;

    Ref<SceneObject> homePanel;
    // Shown during every switch that starts here.
    Ref<SceneObject> loadingPanel;
    // Entry 0 is the career level list, entry 1 the parking level list.
    std::vector<Ref<SceneObject>> levelPanels;
    // Seconds of scaled time the bar takes to fill.
    float timeToLoad = 0;
    // Bar (range 0 to 100) and text of `loadingPanel`. The bar is not reset before a mode switch,
    // so a full bar stays full for the whole `timeToLoad`.
    Ref<Slider> loadingbar;
    Ref<TextLabel> percent;
    int modeNum = 1;
    int unlockModeNumber = 0;
    GameMode mode = GameMode::CareerMode;
    // The back button's switch to the home scene, holding its load; a second tap while it runs is
    // ignored.
    SceneSwitch async;

    static void Describe(TypeBuilder<ModeSelection>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    // 0 career, 1 parking; any other number opens nothing. The number is stored as "Mode" in
    // every case.
    void SelectMode(int modeNo);
    void FarmCareerMode();
    void FarmParkingMode();
    void DoLoadingAnimation(Ref<SceneObject> panel);
    void DoLoadingAnimationForNext(Ref<SceneObject> panel);
    // Does nothing without an ads manager.
    void BackButton();

private:
    void OpenLevelList(GameMode list);
    void WaitForLoadingNext(Ref<SceneObject> panel);
    Routine WaitforBack();

    PanelSwitch loadingSwitch_;
};

}  // namespace furrow
