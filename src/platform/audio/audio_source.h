#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/component.h"
#include "platform/type_builder.h"

namespace furrow {

// Plays clips into the engine's AudioMixer. One-shots overlap each other and the main clip; the
// main clip (Play) may loop and plays while the source is live. Disabling the source or switching
// its object off ends every sound of it. Without a mixer (tests, headless runs) it stays silent.
class AudioSource : public Component {
public:
    // Name of the main clip in the mixer ("music", "engine_hum").
    std::string clip;
    // 0..1 and up; applies at once to everything this source plays.
    float volume = 1;
    // Playback rate: 2 plays an octave higher and twice as fast.
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    // Whose volume setting it follows (int in scene files: 0 effects, 1 music).
    AudioGroup group = AudioGroup::Effects;

    static void Describe(TypeBuilder<AudioSource>& type);

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // By clip name; an unknown name is logged and plays nothing.
    void PlayOneShot(std::string_view clipName, float volumeScale = 1);
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    AudioMixer* Mixer() const;
    std::shared_ptr<const AudioClip> Lookup(AudioMixer& mixer, std::string_view name) const;
};

}  // namespace furrow
