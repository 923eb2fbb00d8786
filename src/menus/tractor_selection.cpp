/*
 * Drives the garage around one shared value, the static tractorIndex: the arrows change it, and
 * the model, bars, lock and price are then redrawn from it. Ownership is not cached but read from
 * the prefs store through IsOwned, so CheckLocks has to run again after anything that changes the
 * index or buys a tractor. NoteOwnedChoice keeps the last owned index in ownedChoice_, which Back
 * restores when the player leaves on a locked model. Next and Back leave through separate
 * switches, loading_ for a panel and leaving_ for a scene.
 */
#include "menus/tractor_selection.h"

#include <stdexcept>
#include <string>

#include "menus/tractor_info.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs/prefs_batch.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/particle_effect.h"
#include "platform/scene_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "progress/cash.h"
#include "progress/prefs_keys.h"

namespace furrow {

namespace {

// Browsing left from the first tractor lands here, whatever the number of models.
constexpr int kLeftWrapIndex = 5;
// Seconds of scaled time the speed, power and brakes bars take to reach a tractor's numbers.
constexpr double kSpecSeconds = 0.5;
// Seconds of scaled time the cash text takes to count in after a purchase.
constexpr double kCashRevealSeconds = 0.4;

TextRevealOptions ScrambledNumerals() {
    TextRevealOptions options;
    options.richText = true;
    options.scramble = ScrambleMode::Numerals;
    return options;
}

}  // namespace

void TractorSelection::Describe(TypeBuilder<TractorSelection>& type) {
    type.Field("currentPanel", &TractorSelection::currentPanel);
    // Not marked Required, which is why Next checks it before use.
    type.Field("nextPanel", &TractorSelection::nextPanel);
    type.Field("loadingPanel", &TractorSelection::loadingPanel).Required();
    type.Field("price", &TractorSelection::price).Required();
    type.Field("lockedImage", &TractorSelection::lockedImage).Required();
    type.Field("insufficientCashPanel", &TractorSelection::insufficientCashPanel).Required();
    type.Field("purchaseSuccesful", &TractorSelection::purchaseSuccesful);
    type.Field("unlockPanel", &TractorSelection::unlockPanel).Required();
    type.Field("buyButton", &TractorSelection::buyButton).Required();
    type.Field("leftArrow", &TractorSelection::leftArrow).Required();
    type.Field("rightArrow", &TractorSelection::rightArrow).Required();
    type.Field("farmTractor", &TractorSelection::farmTractor).Required();
    type.Field("loaderSlider", &TractorSelection::loaderSlider).Required();
    type.Field("speedBar", &TractorSelection::speedBar).Required();
    type.Field("powerBar", &TractorSelection::powerBar).Required();
    type.Field("brakesBar", &TractorSelection::brakesBar).Required();
    type.Field("timeToLoad", &TractorSelection::timeToLoad);
    type.Field("percent", &TractorSelection::percent).Required();
    type.Field("Earning", &TractorSelection::Earning).Required();
    type.Field("Cash", &TractorSelection::Cash).Required();
    type.Field("tractorVFX", &TractorSelection::tractorVFX).Required();
    type.Operation("LeftButtonFun", &TractorSelection::LeftButtonFun);
    type.Operation("RightButtonFun", &TractorSelection::RightButtonFun);
    type.Operation("BuyButton", &TractorSelection::BuyButton);
    type.Operation("Yes", &TractorSelection::Yes);
    type.Operation("NO", &TractorSelection::NO);
    type.Operation("OK", &TractorSelection::OK);
    type.Operation("Next", &TractorSelection::Next);
    type.Operation("DoLoadingAnimation", &TractorSelection::DoLoadingAnimation);
    type.Operation("Back", &TractorSelection::Back);
    type.Operation("CheckLocks", &TractorSelection::CheckLocks);
    type.Operation("SpecsChecker", &TractorSelection::SpecsChecker);
    type.Operation("Deactivateall", &TractorSelection::Deactivateall);
}

void TractorSelection::OnCreate() {
    CheckLocks();
    instance = this;
}

void TractorSelection::OnEnable() {
    const PrefsBatch opening(Store());
    Store().SetInt(PrefsKeys::SelectedTractor, 1);
    leftArrow->SetActive(false);
    Deactivateall();
    rightArrow->SetActive(true);
    // Outside the garage the chosen tractor is always owned; an index that is not (a store
    // edited by hand) shows the free one instead of handing it over.
    if (tractorIndex != 0 && !IsOwned()) {
        tractorIndex = 0;
    }
    // Throws when the index has no model or the model has no TractorInfo, which ends the showing
    // before the lines below write any ownership.
    SpecsChecker();
    Model(tractorIndex).SetActive(true);
    // The free tractor is granted before NoteOwnedChoice and CheckLocks read its ownership; with a
    // stored value still at 0, both would treat it as locked.
    if (tractorIndex == 0) {
        Store().SetInt(PrefsKeys::farmTractor(0), 1);
    }
    NoteOwnedChoice();
    CheckLocks();
}

void TractorSelection::OnFrame() {
    // Inside this class Cash is the price label, so the saved cash has to be written furrow::Cash.
    // Reading it each frame also shows changes made outside the garage.
    Earning->text = std::to_string(furrow::Cash::Stored(Store()));
}

void TractorSelection::LeftButtonFun() {
    Deactivateall();
    // Index 3 goes to 2, and 0 goes to 5; ShowBrowsedTractor throws if farmTractor has no model
    // there.
    if (tractorIndex <= 0) {
        tractorIndex = kLeftWrapIndex;
    } else {
        --tractorIndex;
        GetLog().Debug("tractor -- " + std::to_string(tractorIndex));
    }
    ShowBrowsedTractor();
    rightArrow->SetActive(true);
    leftArrow->SetActive(tractorIndex != 0);
}

void TractorSelection::RightButtonFun() {
    Deactivateall();
    const int count = static_cast<int>(farmTractor.size());
    GetLog().Debug("farmTractor.length " + std::to_string(count));
    // An index past the end also returns to 0: with four models, both 3 and a 5 left by the left
    // wrap fail this test.
    if (tractorIndex < count - 1) {
        ++tractorIndex;
        GetLog().Debug("tractor plus plus " + std::to_string(tractorIndex));
    } else {
        tractorIndex = 0;
    }
    ShowBrowsedTractor();
    rightArrow->SetActive(tractorIndex != count - 1);
    leftArrow->SetActive(true);
}

void TractorSelection::BuyButton() {
    PrefsStore& store = Store();
    // Taken before the purchase, so a missing model or TractorInfo throws while the cash is still
    // untouched.
    const TractorInfo& info = ShownInfo();
    {
        // Paid and owned together: a tractor is never paid for without being owned.
        const PrefsBatch purchase(store);
        // IsOwned is tested first, so TrySpend is not reached for a tractor the player already
        // has.
        if (IsOwned() || !furrow::Cash::TrySpend(store, info.price)) {
            insufficientCashPanel->SetActive(true);
            return;
        }
        store.SetInt(PrefsKeys::farmTractor(tractorIndex), 1);
    }
    const std::string cash = std::to_string(furrow::Cash::Stored(store));
    Earning->text = cash;
    Tween::Text(*this, *Earning, " " + cash, kCashRevealSeconds, ScrambledNumerals());
    // From here on Back keeps the new tractor instead of falling back to an earlier one.
    NoteOwnedChoice();
    CheckLocks();
}

// Closes the offer whether or not the purchase went through; after a refused one,
// insufficientCashPanel stays open. BuyButton returns early in that case, so CheckLocks is called
// here as well.
void TractorSelection::Yes() {
    BuyButton();
    unlockPanel->SetActive(false);
    CheckLocks();
}

void TractorSelection::NO() {
    unlockPanel->SetActive(false);
    CheckLocks();
}

void TractorSelection::OK() {
    insufficientCashPanel->SetActive(false);
}

void TractorSelection::Next() {
    if (!IsOwned()) {
        unlockPanel->SetActive(true);
        return;
    }
    // Checked first: with no panel to open, the loading panel would cover the garage for good.
    nextPanel.Checked();
    // The stored number counts from 1: the model at index 2 is saved as 3.
    Store().SetInt(PrefsKeys::SelectedTractor, tractorIndex + 1);
    loadingPanel->SetActive(true);
    WaitForLoading();
}

void TractorSelection::DoLoadingAnimation(Ref<SceneObject> /*panel*/) {
    WaitForLoading();
}

// Browsing from an owned 1 past a locked 2 to a locked 3 leaves with 1. The index is put back
// before the load starts because it is static and outlives this scene.
void TractorSelection::Back() {
    if (!IsOwned()) {
        tractorIndex = ownedChoice_;
    }
    leaving_.Start(*this, "WaitforBack", WaitforBack());
}

// Sets the lock, buy button and price tag from ownership alone and writes nothing to the store, so
// it can be repeated freely.
void TractorSelection::CheckLocks() {
    lockedImage->SetActive(false);
    if (IsOwned()) {
        buyButton->SetActive(false);
        price->SetActive(false);
        return;
    }
    buyButton->SetActive(true);
    lockedImage->SetActive(true);
    price->SetActive(true);
}

// Looks up the specs before stopping any tween, so an index without a model throws with the bars'
// running moves left alone. Each old tween is killed because two on one slider would both write
// its value.
void TractorSelection::SpecsChecker() {
    const TractorInfo& info = ShownInfo();
    // A browse while the bars still move starts over from where they are.
    speedTween_.Kill();
    powerTween_.Kill();
    brakesTween_.Kill();
    speedTween_ =
        Tween::SliderValue(*this, *speedBar, static_cast<float>(info.speed), kSpecSeconds).SetSnapping();
    powerTween_ =
        Tween::SliderValue(*this, *powerBar, static_cast<float>(info.power), kSpecSeconds).SetSnapping();
    brakesTween_ =
        Tween::SliderValue(*this, *brakesBar, static_cast<float>(info.brakes), kSpecSeconds).SetSnapping();
}

// Hides the whole list, not just the model at tractorIndex: the index is static and may have been
// changed outside the garage, so it need not name the model on show.
void TractorSelection::Deactivateall() {
    // An empty entry has nothing to hide; showing it is what reports it.
    for (const Ref<SceneObject>& model : farmTractor) {
        if (model) {
            model->SetActive(false);
        }
    }
}

void TractorSelection::WaitForLoading() {
    loading_.Start(*this, loaderSlider, percent, timeToLoad, nextPanel, loadingPanel,
                   {.resetFirst = false, .largeBanner = false});
}

// Building the routine loads nothing, so Back can make one on each tap; one that leaving_ refuses
// never starts.
Routine TractorSelection::WaitforBack() {
    return SceneSwitch::Direct(*this, "HomeScene", {loaderSlider, percent, PercentFormat::Whole});
}

PrefsStore& TractorSelection::Store() const {
    return GetEngine().System<PrefsStore>();
}

// Does not check that the index has a model; that is left to Model.
bool TractorSelection::IsOwned() const {
    return Store().GetInt(PrefsKeys::farmTractor(tractorIndex)) != 0;
}

// Valid indices run from 0 to size - 1, so with four models 4 and 5 throw. An empty entry within
// the range passes this check and is met at the dereference.
SceneObject& TractorSelection::Model(int index) const {
    if (index < 0 || index >= static_cast<int>(farmTractor.size())) {
        throw std::out_of_range("farmTractor has no entry " + std::to_string(index) + " (it has " +
                                std::to_string(farmTractor.size()) + ")");
    }
    return *farmTractor[static_cast<std::size_t>(index)];
}

TractorInfo& TractorSelection::ShownInfo() const {
    SceneObject& model = Model(tractorIndex);
    auto* info = model.GetComponent<TractorInfo>();
    if (info == nullptr) {
        throw std::runtime_error("farmTractor entry " + std::to_string(tractorIndex) + " (" + model.Path() +
                                 ") has no TractorInfo");
    }
    return *info;
}

// Expects the index to be changed and the old model hidden already. Model comes first so that a
// bad index throws before the effect plays or any label changes.
void TractorSelection::ShowBrowsedTractor() {
    Model(tractorIndex).SetActive(true);
    tractorVFX->Play();
    SpecsChecker();
    NoteOwnedChoice();
    CheckLocks();
    Cash->text = std::to_string(ShownInfo().price);
}

// An unowned tractor leaves the earlier choice in place, so browsing over locked models does not
// lose it.
void TractorSelection::NoteOwnedChoice() {
    if (IsOwned()) {
        ownedChoice_ = tractorIndex;
    }
}

}  // namespace furrow
