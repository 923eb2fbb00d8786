#pragma once

#include <string>

#include "menus/panel_switch.h"
#include "menus/scene_switch.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/type_builder.h"

namespace furrow {

class SceneObject;

// What the career and the parking level lists share. `Self` (LevelManager, LevelParkingManager)
// declares the scene fields; this base runs them: every time the list is shown it opens the
// unlocked levels, marks all but the highest open one as completed, and refreshes the limit that
// LoadLevel checks. A tap on a locked level shows the notice; a tap on an open one stores its
// number in Self::levelNumber, shows the loading panel, asks for the "level_load" interstitial and
// loads the play scene. While that switch (or Back's) runs, further taps are ignored: the play
// scene reads the number only when it starts. When the list first runs it sets the time scale
// and the listener volume back to 1, which a play scene left paused or faded may have changed.
// Self supplies `kKeys` (LevelListKeys) and StartPlaySwitch().
//
// The lists index one lock overlay and one completed mark per level: an unlock count beyond them
// (a store edited by hand, say) opens what exists and no more.
template <class Self>
class LevelList : public Component {
protected:
    static void DescribeOperations(TypeBuilder<Self>& type);

    void OnEnable() override;
    void OnStart() override;

public:
    // Opens levels 1..num and marks levels 1..num - 1 completed; leaves the rest as the scene has
    // them. Nothing happens for num 0 or less.
    void unlockLevels(int num);
    // `levelName` is the level number, 1 to 20, each button bound to its own.
    void LoadLevel(int levelName);
    void OkButtonClick();
    void BackButton();

    // Panel switches behind the list's own loading panel, for buttons bound in the scene.
    void DoLoadingAnimation(Ref<SceneObject> panel);
    void WaitForLoadingNext(Ref<SceneObject> panel);
    void DoLoadingAnimationForNext(Ref<SceneObject> panel);

    Routine WaitforBack();

protected:
    // The direct scene switch to `scene` on the list's own bar and text.
    Routine SwitchTo(std::string scene);

private:
    // The list component itself, which declares the scene fields.
    Self& Fields() { return static_cast<Self&>(*this); }
    void Refresh();
    void SwitchPanel(Ref<SceneObject> panel, PanelSwitch::Options options);
};

}  // namespace furrow
