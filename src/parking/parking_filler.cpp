#include "parking/parking_filler.h"

#include "game/list_entry.h"
#include "parking/game_parking_controller.h"
#include "parking/player_parking_trigger.h"
#include "platform/engine.h"
#include "platform/scene_object.h"
#include "platform/services/app.h"
#include "platform/ui/image.h"
#include "settings/audio_manager.h"

namespace furrow {

namespace {

// The reaction shown is drawn from the first this many of WinEmojis.
constexpr int kWinEmojiChoices = 7;

}  // namespace

void ParkingFiller::Describe(TypeBuilder<ParkingFiller>& type) {
    (void)type;
}

void ParkingFiller::OnCreate() {
    instance = this;
}

void ParkingFiller::OnEnable() {
    Image& image = *PlayerParkingTrigger::instance->ParkingImage;
    image.SetFillAmount(0);
    secondsTicked_ = 0;
    PlayTick();
    Tween::FillAmount(*this, image, 1, kHoldSeconds)
        .SetEase(Ease::Linear)
        .SetRealTime()
        .OnUpdate([this, &image] { TickWholeSeconds(image.FillAmount()); });
    t = Tween::Int(
            *this, [this] { return countdown; }, [this](int value) { countdown = value; }, 1, kHoldSeconds)
            .SetEase(Ease::Linear)
            .SetRealTime()
            .OnComplete(&ParkingFiller::HoldComplete);
}

void ParkingFiller::TickWholeSeconds(float fill) {
    // The fill is linear in time; the small margin keeps rounding from losing the last tick.
    const auto whole = static_cast<int>(fill * kHoldSeconds + 1e-3);
    while (secondsTicked_ < whole) {
        ++secondsTicked_;
        PlayTick();
    }
}

void ParkingFiller::PlayTick() {
    if (AudioManager* audio = AudioManager::instance.Get()) {
        audio->PlayTickSound();
    }
}

void ParkingFiller::HoldComplete() {
    PlayerParkingTrigger& trigger = *PlayerParkingTrigger::instance;
    trigger.finishParticles->SetActive(true);
    // Without the app service (tools, some tests) the first reaction shows.
    App* app = trigger.GetEngine().FindSystem<App>();
    const int pick = app != nullptr ? app->RandomRange(0, kWinEmojiChoices) : 0;
    ListEntry(trigger.WinEmojis, "WinEmojis", pick)->SetActive(true);
    GameParkingController::Instance->LevelCompleted();
}

}  // namespace furrow
