#pragma once

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/type_builder.h"

namespace furrow {

// The tractor's engine: the looping engine clip on the tractor's AudioSource, its pitch following
// the engine's revs and its loudness the revs and the throttle. The revs follow the tractor's speed
// (as a share of its top speed) and rise a little with throttle at standstill; they glide, so a
// jab at the pedal sounds like an engine and not a switch. The engine idles while the tractor
// stands and is silent while it is not being driven (switched off, the farmer on foot), while the
// game is paused and while the stored sound switch is off.
class TractorEngineSound : public Component {
public:
    // Empty: the AudioSource on this object.
    Ref<AudioSource> engineSource;
    // Playback rate of the clip at idle and at full revs (1 plays it as made: a 40 Hz diesel).
    float idlePitch = 0.9f;
    float fullPitch = 2.1f;
    // Volume at idle, and at full revs under full throttle.
    float idleVolume = 0.22f;
    float fullVolume = 0.7f;
    // Share of the full revs that full throttle reaches before the tractor moves.
    float standingRevs = 0.3f;
    // Seconds of real time in which the revs cover most (63 %) of a rise or a fall.
    float riseSeconds = 0.25f;
    float fallSeconds = 0.6f;
    // The revs heard now: 0 idle .. 1 full.
    float revs = 0;

    static void Describe(TypeBuilder<TractorEngineSound>& type);

    // The revs the engine heads for at `speedShare` of its top speed (0..1) and `throttle` (0..1).
    float TargetRevs(float speedShare, float throttle) const;
    float PitchAt(float atRevs) const;
    float VolumeAt(float atRevs, float throttle) const;

protected:
    void OnStart() override;
    void OnFrame() override;
};

}  // namespace furrow
