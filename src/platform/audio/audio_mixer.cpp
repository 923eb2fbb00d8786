#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"

namespace furrow {

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(std::max(1, sampleRate)) {}

void AudioMixer::AddClip(std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        return;
    }
    for (auto& existing : clips_) {
        if (existing->Name() == clip->Name()) {
            existing = std::move(clip);
            return;
        }
    }
    clips_.push_back(std::move(clip));
}

std::shared_ptr<const AudioClip> AudioMixer::FindClip(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->Name() == name) {
            return clip;
        }
    }
    return nullptr;
}

void AudioMixer::SetListenerVolume(float volume) { listenerVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioMixer::StartOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || clip->Samples().empty()) {
        return;
    }
    voices_.push_back({Ref<AudioSource>(source), std::move(clip), 0, volumeScale, false, false});
}

void AudioMixer::StartMain(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool loop) {
    StopMain(source);
    if (!clip || clip->Samples().empty()) {
        return;
    }
    voices_.push_back({Ref<AudioSource>(source), std::move(clip), 0, 1, loop, true});
}

void AudioMixer::StopMain(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& voice) { return voice.main && voice.source.Get() == &source; });
}

void AudioMixer::StopAll(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& voice) { return voice.source.Get() == &source; });
}

bool AudioMixer::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& voice) { return voice.source.Get() == &source; });
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    std::erase_if(voices_, [](const Voice& voice) { return !voice.source || !voice.source->IsLive(); });
    if (paused_) {
        return;
    }
    for (Voice& voice : voices_) {
        const AudioSource& source = *voice.source;
        const std::vector<float>& samples = voice.clip->Samples();
        const auto length = static_cast<double>(samples.size());
        const double step = static_cast<double>(voice.clip->SampleRate()) / sampleRate_ *
                            std::clamp(static_cast<double>(source.pitch), 0.05, 8.0);
        const float gain = source.mute ? 0.0f : std::max(0.0f, source.volume) * voice.volumeScale * listenerVolume_;
        for (float& sample : out) {
            if (voice.position >= length) {
                if (!voice.loop) {
                    break;
                }
                voice.position = std::fmod(voice.position, length);
            }
            // Linear interpolation between neighbours; a looping voice wraps to its start.
            const auto index = static_cast<std::size_t>(voice.position);
            const auto fraction = static_cast<float>(voice.position - static_cast<double>(index));
            const std::size_t next = index + 1 < samples.size() ? index + 1 : (voice.loop ? 0 : index);
            sample += (samples[index] + (samples[next] - samples[index]) * fraction) * gain;
            voice.position += step;
        }
    }
    std::erase_if(voices_, [](const Voice& voice) {
        return !voice.loop && voice.position >= static_cast<double>(voice.clip->Samples().size());
    });
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

}  // namespace furrow
