/*
 * Turns a component's settings and enable state into requests to the engine's AudioMixer. Each
 * request fetches the mixer through Mixer() and does nothing when there is none; starting a sound
 * also needs the source to be live. Clips given by name are resolved by Lookup, which logs a miss.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_mixer.h"
#include "platform/engine.h"

namespace furrow {

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("mute", &AudioSource::mute);
    type.Field("group", &AudioSource::group);
    type.Operation("Play", &AudioSource::Play);
    type.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    if (AudioMixer* mixer = Mixer()) {
        mixer->StopAll(*this);
    }
}

void AudioSource::Play() {
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr || !IsLive()) {
        return;
    }
    // An unknown name never reaches StartMain, so the request leaves a main clip that is already
    // playing alone.
    if (auto found = Lookup(*mixer, clip)) {
        mixer->StartMain(*this, std::move(found), loop);
    }
}

void AudioSource::Stop() {
    if (AudioMixer* mixer = Mixer()) {
        mixer->StopMain(*this);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    AudioMixer* mixer = Mixer();
    if (mixer == nullptr || !IsLive()) {
        return;
    }
    mixer->StartOneShot(*this, std::move(oneShot), volumeScale);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
    if (AudioMixer* mixer = Mixer()) {
        // Lookup runs before the other overload tests for liveness, so an unknown name is logged
        // even for a source that is not live.
        PlayOneShot(Lookup(*mixer, clipName), volumeScale);
    }
}

bool AudioSource::IsPlaying() const {
    const AudioMixer* mixer = Mixer();
    return mixer != nullptr && mixer->IsPlaying(*this);
}

AudioMixer* AudioSource::Mixer() const {
    // Tested before GetEngine(), so an object outside a scene never asks for the engine.
    if (Object().GetScene() == nullptr) {
        return nullptr;
    }
    return GetEngine().FindSystem<AudioMixer>();
}

std::shared_ptr<const AudioClip> AudioSource::Lookup(AudioMixer& mixer, std::string_view name) const {
    auto found = mixer.FindClip(name);
    if (!found) {
        GetLog().Warning("[audio] " + Path() + ": unknown clip \"" + std::string(name) + "\"");
    }
    return found;
}

}  // namespace furrow
