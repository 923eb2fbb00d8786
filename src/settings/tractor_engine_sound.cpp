/*
 * Turns a vehicle's speed and pedals into the pitch and volume of its engine clip, frame by frame.
 * OnFrame derives a target from both, lets the revs glide toward it and then sets the source
 * through PitchAt and VolumeAt. The revs persist between frames, and they run on real time, so
 * they keep gliding while the game is paused.
 */
#include "settings/tractor_engine_sound.h"

#include <algorithm>
#include <cmath>

#include "settings/sound_switches.h"
#include "platform/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "platform/vehicle/vehicle_controller.h"

namespace furrow {

void TractorEngineSound::Describe(TypeBuilder<TractorEngineSound>& type) {
    type.Field("engineSource", &TractorEngineSound::engineSource);
    type.Field("idlePitch", &TractorEngineSound::idlePitch);
    type.Field("fullPitch", &TractorEngineSound::fullPitch);
    type.Field("idleVolume", &TractorEngineSound::idleVolume);
    type.Field("fullVolume", &TractorEngineSound::fullVolume);
    type.Field("standingRevs", &TractorEngineSound::standingRevs);
    type.Field("riseSeconds", &TractorEngineSound::riseSeconds);
    type.Field("fallSeconds", &TractorEngineSound::fallSeconds);
    type.Field("revs", &TractorEngineSound::revs);
}

// The larger value wins, not the sum: with the default standingRevs full throttle gives 0.3 at
// standstill and 0.5 at half speed.
float TractorEngineSound::TargetRevs(float speedShare, float throttle) const {
    return std::clamp(std::max(speedShare, throttle * standingRevs), 0.0f, 1.0f);
}

float TractorEngineSound::PitchAt(float atRevs) const {
    return idlePitch + (fullPitch - idlePitch) * std::clamp(atRevs, 0.0f, 1.0f);
}

float TractorEngineSound::VolumeAt(float atRevs, float throttle) const {
    // Under load an engine is louder than coasting at the same revs.
    const float effort = 0.4f * std::clamp(atRevs, 0.0f, 1.0f) + 0.6f * std::clamp(throttle, 0.0f, 1.0f);
    // With the defaults, full revs without throttle give 0.22 + 0.48 * 0.4 = 0.412, and full
    // throttle brings that to 0.7.
    return idleVolume + (fullVolume - idleVolume) * effort;
}

void TractorEngineSound::OnStart() {
    if (!engineSource) {
        engineSource = Object().GetComponent<AudioSource>();
    }
}

void TractorEngineSound::OnFrame() {
    AudioSource* source = engineSource.Get();
    if (source == nullptr) {
        return;
    }
    const VehicleController* vehicle = Object().GetComponent<VehicleController>();
    const bool running = vehicle != nullptr && vehicle->IsLive() && vehicle->IsDriving();
    float speedShare = 0;
    float throttle = 0;
    if (running) {
        const float speed = vehicle->ForwardSpeed();
        const float top = speed >= 0 ? vehicle->topSpeed : vehicle->reverseSpeed;
        speedShare = top > 0 ? std::abs(speed) / top : 0;
        const VehicleInput& input = vehicle->AppliedInput();
        throttle = std::max(std::abs(input.throttle), vehicle->IsReversing() ? input.brake : 0.0f);
    }
    const float target = TargetRevs(speedShare, throttle);
    const float seconds = target > revs ? riseSeconds : fallSeconds;
    const auto step = static_cast<float>(GetTime().unscaledDeltaTime);
    // The exponential share makes the glide independent of the frame rate: two half steps end
    // where one whole step does. A time of zero or less jumps straight to the target.
    revs += (target - revs) * (seconds > 0 ? 1.0f - std::exp(-step / seconds) : 1.0f);

    const bool heard =
        running && GetTime().timeScale > 0 && SoundSwitches::SoundOn(GetEngine().System<PrefsStore>());
    source->pitch = PitchAt(revs);
    // Muting touches the volume alone, so the sound returns at the pitch of the current revs.
    source->volume = heard ? VolumeAt(revs, throttle) : 0.0f;
}

}  // namespace furrow
