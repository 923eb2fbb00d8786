/*
 * Turns the tractor's trigger and contact events into a hold shown or cancelled and into lives
 * lost. A contact is a hit only while touching_ has no entry for that obstacle. Its exit merely
 * lowers the pair count; the physics step ages the entry and finally erases it, which makes the
 * next touch a hit again.
 */
#include "parking/player_parking_trigger.h"

#include <algorithm>

#include "parking/game_parking_controller.h"
#include "parking/parking_filler.h"
#include "platform/physics/collider.h"
#include "platform/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "settings/audio_manager.h"

namespace furrow {

namespace {

// Seconds of scaled time the hit reaction shows.
constexpr double kHitEmojiSeconds = 1.5;
// Fixed steps (0.2 s) an obstacle must stay apart from the tractor before a new touch is a hit.
constexpr int kStepsToLeave = 10;

}  // namespace

void PlayerParkingTrigger::Describe(TypeBuilder<PlayerParkingTrigger>& type) {
    type.Field("ParkingImage", &PlayerParkingTrigger::ParkingImage).Required();
    type.Field("isParking", &PlayerParkingTrigger::isParking);
    type.Field("hitEmoji", &PlayerParkingTrigger::hitEmoji).Required();
    type.Field("WinEmojis", &PlayerParkingTrigger::WinEmojis).Required();
    type.Field("finishParticles", &PlayerParkingTrigger::finishParticles).Required();
    type.Field("hitVFX", &PlayerParkingTrigger::hitVFX).Required();
    type.Operation("OFFEmoji", &PlayerParkingTrigger::OFFEmoji);
}

void PlayerParkingTrigger::OnCreate() {
    instance = this;
}

// Ages the entries with no pair left. With kStepsToLeave at 10, an entry survives ten steps apart
// and goes on the eleventh; contact before that resets the count in OnContactEnter.
void PlayerParkingTrigger::OnPhysicsStep() {
    for (Touch& touch : touching_) {
        if (touch.pairs <= 0) {
            ++touch.stepsApart;
        }
    }
    // An obstacle taken out of the world leaves without an exit.
    std::erase_if(touching_,
                  [](const Touch& touch) { return !touch.obstacle || touch.stepsApart > kStepsToLeave; });
}

void PlayerParkingTrigger::OnTriggerEnter(Collider& other) {
    if (other.Object().CompareTag("ParkPoint") && Object().CompareTag("Player")) {
        ParkingImage->Object().SetActive(true);
    }
}

void PlayerParkingTrigger::OnTriggerExit(Collider& other) {
    if (!other.Object().CompareTag("ParkPoint") || !Object().CompareTag("Player")) {
        return;
    }
    // Killed without completing, so the hold never reaches the controller.
    if (ParkingFiller* filler = ParkingFiller::instance.Get()) {
        filler->t.Kill();
    }
    // The filler's `t` is only the countdown. The fill tween, whose updates play the ticks,
    // animates the image and has to be killed through it.
    Tween::KillTweensOf(*ParkingImage);
    ParkingImage->Object().SetActive(false);
}

void PlayerParkingTrigger::OnContactEnter(Collider& other) {
    if (!other.Object().CompareTag("Failed") || !Object().CompareTag("Player")) {
        return;
    }
    SceneObject& obstacle = other.Object();
    auto found = std::find_if(touching_.begin(), touching_.end(),
                              [&](const Touch& touch) { return touch.obstacle.Get() == &obstacle; });
    // A further collider pair or a contact that came back: two tractor colliders on one obstacle
    // give pairs 2 but cost one life.
    if (found != touching_.end()) {
        ++found->pairs;
        found->stepsApart = 0;
        return;
    }
    touching_.push_back({obstacle, 1, 0});
    Instantiate(*hitVFX, Object().Position(), Quat(1, 0, 0, 0));
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlayKnockSound();
    }
    hitEmoji->SetActive(true);
    // The call goes by name, so the string has to match the operation registered in Describe.
    DelayedCall("OFFEmoji", kHitEmojiSeconds);
    GameParkingController& controller = *GameParkingController::Instance;
    controller.isDestroyed = true;
    controller.GameFailed();
}

void PlayerParkingTrigger::OnContactExit(Collider& other) {
    SceneObject& obstacle = other.Object();
    auto found = std::find_if(touching_.begin(), touching_.end(),
                              [&](const Touch& touch) { return touch.obstacle.Get() == &obstacle; });
    // Exits arrive here without a tag check, so objects that were never recorded are passed over,
    // and the count can't fall below zero.
    if (found != touching_.end() && found->pairs > 0) {
        --found->pairs;
    }
}

void PlayerParkingTrigger::OFFEmoji() {
    hitEmoji->SetActive(false);
}

}  // namespace furrow
