#pragma once

#include <string>
#include <vector>

#include "menus/level_list.h"
#include "menus/level_list_keys.h"
#include "menus/panel_switch.h"
#include "menus/scene_switch.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/type_builder.h"
#include "progress/prefs_keys.h"

namespace furrow {

class Button;
class SceneObject;
class Slider;
class TextLabel;

// The parking level list of the home scene, the career list's twin on the parking keys, with star
// rows of StarManager and a TapToLoadButton that replays the level in `levelNumber` at once. A
// chosen level goes to the parking scene through `levelNumber`.
class LevelParkingManager : public LevelList<LevelParkingManager> {
public:
    static constexpr LevelListKeys kKeys{PrefsKeys::UnlockedLevelParking, &PrefsKeys::Starx};

    // Kept for the scene's editor; nothing reads it.
    static inline int selectedLevel = 0;
    // Buttons stay interactable: locking works through levelLocked and the check in LoadLevel.
    std::vector<Ref<Button>> levelButton;
    // Lock overlay of level n at entry n - 1; shown in the scene.
    std::vector<Ref<SceneObject>> levelLocked;
    // Completed mark of level n at entry n - 1; hidden in the scene.
    std::vector<Ref<SceneObject>> completeButton;
    // Bar of the loading panel, 0 to 100.
    Ref<Slider> loadingbar;
    // 1 each time the list is shown, then the level last tapped.
    int levelNum = 0;
    Ref<SceneObject> bgMusic;
    Ref<SceneObject> lockLevelPanel;
    Ref<SceneObject> levelSelectionPanel;
    Ref<SceneObject> loading;
    // Seconds of scaled time the panel switches take to fill the bar.
    float timeToLoad = 0;
    Ref<TextLabel> percent;
    std::string levelToLoad;
    // The parking level to play or being played, 1 to 20 (21 after Next on the last level); set
    // when a level is chosen and raised by the parking Next button. Lives as long as the
    // application, starts at 1 at every launch and is never stored.
    static inline int levelNumber = 1;

    static void Describe(TypeBuilder<LevelParkingManager>& type);

    // Plays the level in `levelNumber` again at once: no lock check, no interstitial and no
    // loading panel. Past the last level (21 after Next on level 20) there is no such level, so
    // it replays the last one and `levelNumber` becomes 20; below 1 it plays level 1.
    void TapToLoadButton();

    Routine Wait();

private:
    friend class LevelList<LevelParkingManager>;

    void StartPlaySwitch();

    // Number of open levels, read each time the list is shown; LoadLevel refuses levels above it.
    int unlockLevelNum = 0;
    // The running scene switch, so that a second tap starts no second load.
    SceneSwitch async;
    PanelSwitch panelSwitch_;
};

}  // namespace furrow
