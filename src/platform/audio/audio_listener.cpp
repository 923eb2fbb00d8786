/*
 * Passes the global listener volume to and from the engine's AudioMixer, which clamps it to 0..1,
 * so Volume can return a different value from the one that was set.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_mixer.h"
#include "platform/engine.h"

namespace furrow {

void AudioListener::Describe(TypeBuilder<AudioListener>& type) { (void)type; }

void AudioListener::SetVolume(Engine& engine, float volume) {
    if (AudioMixer* mixer = engine.FindSystem<AudioMixer>()) {
        mixer->SetListenerVolume(volume);
    }
}

float AudioListener::Volume(const Engine& engine) {
    const AudioMixer* mixer = engine.FindSystem<AudioMixer>();
    return mixer != nullptr ? mixer->ListenerVolume() : 1.0f;
}

}  // namespace furrow
