#pragma once

#include <vector>

#include "menus/panel_switch.h"
#include "menus/scene_switch.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/tween/tween.h"
#include "platform/type_builder.h"

namespace furrow {

class ParticleEffect;
class PrefsStore;
class SceneObject;
class Slider;
class TextLabel;
class TractorInfo;

// The garage of the home scene: the player browses the tractor models one at a time, sees each
// one's speed, power and brakes as bars and its price, buys locked tractors with the saved cash and
// confirms the tractor that both play modes drive (`tractorIndex`). Each showing of the panel
// shows the tractor at `tractorIndex`; the first tractor is the free one and the showing makes it
// owned. A tractor becomes owned only by buying it or by a career milestone: leaving the garage
// on a tractor that is not owned goes back to the last owned one on show, so that the next
// showing cannot hand it over.
//
// A `tractorIndex` that `farmTractor` has no model for (a scene with fewer than six models, a
// milestone index the scene lacks) is an error that names the list and the index; the operation
// that met it stops there and the garage stays usable: browsing on from it lands on the first
// model.
class TractorSelection : public Component {
public:
    static inline Ref<TractorSelection> instance;

    Ref<SceneObject> currentPanel;
    // Opened by Next (and DoLoadingAnimation, whatever panel the button names).
    Ref<SceneObject> nextPanel;
    Ref<SceneObject> loadingPanel;
    // The price tag; shown with the lock, hidden once the tractor on show is owned.
    Ref<SceneObject> price;
    Ref<SceneObject> lockedImage;
    Ref<SceneObject> insufficientCashPanel;
    Ref<SceneObject> purchaseSuccesful;
    // The offer to buy the tractor on show, opened by Next on a tractor that is not owned.
    Ref<SceneObject> unlockPanel;
    Ref<SceneObject> buyButton;
    Ref<SceneObject> leftArrow;
    Ref<SceneObject> rightArrow;
    // The models in browsing order, each with a TractorInfo; six are expected (indices 0 to 5).
    std::vector<Ref<SceneObject>> farmTractor;
    Ref<Slider> loaderSlider;
    Ref<Slider> speedBar;
    Ref<Slider> powerBar;
    Ref<Slider> brakesBar;
    // 0-based index of the tractor shown in the garage and driven, 0 to 5; set by the garage
    // arrows and the career milestones. Lives as long as the application, starts at 0 at every
    // launch and is never stored.
    static inline int tractorIndex = 0;
    // Seconds of scaled time the loading bar of Next takes to fill.
    float timeToLoad = 1;
    Ref<TextLabel> percent;
    // The player's cash.
    Ref<TextLabel> Earning;
    // The price of the tractor on show, written at each browse.
    Ref<TextLabel> Cash;
    Ref<ParticleEffect> tractorVFX;

    static void Describe(TypeBuilder<TractorSelection>& type);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

public:
    void LeftButtonFun();
    void RightButtonFun();
    void BuyButton();
    void Yes();
    void NO();
    void OK();
    void Next();
    // Opens `nextPanel` behind the loading bar; the panel a button passes is not used.
    void DoLoadingAnimation(Ref<SceneObject> panel);
    void Back();
    void CheckLocks();
    void SpecsChecker();
    void Deactivateall();

private:
    void WaitForLoading();
    Routine WaitforBack();

    PrefsStore& Store() const;
    bool IsOwned() const;
    // The model at `index`; throws naming the list and the index when there is none.
    SceneObject& Model(int index) const;
    TractorInfo& ShownInfo() const;
    void ShowBrowsedTractor();
    // Remembers the tractor on show when it is owned: the one leaving falls back to.
    void NoteOwnedChoice();

    int ownedChoice_ = 0;

    PanelSwitch loading_;
    SceneSwitch leaving_;
    Tween speedTween_;
    Tween powerTween_;
    Tween brakesTween_;
};

}  // namespace furrow
