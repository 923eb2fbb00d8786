#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine_system.h"
#include "platform/ref.h"

namespace furrow {

class AudioSource;

// Sums the playing voices of the audio sources into one mono stream for the backend's device, and
// holds the clips by name. Runs on the main thread: the backend pulls samples with Mix once per
// frame, so nothing here is shared with an audio thread.
class AudioMixer : public EngineSystem {
public:
    explicit AudioMixer(int sampleRate = 48000);

    int SampleRate() const { return sampleRate_; }

    // Replaces a clip of the same name.
    void AddClip(std::shared_ptr<const AudioClip> clip);
    std::shared_ptr<const AudioClip> FindClip(std::string_view name) const;

    // The global listener volume, 0..1, applied to everything.
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    // A voice of `source`. A one-shot plays to its end over whatever else plays; the main voice
    // (Play) replaces the source's previous main voice and may loop.
    void StartOneShot(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale);
    void StartMain(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool loop);
    void StopMain(const AudioSource& source);
    void StopAll(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    int VoiceCount() const { return static_cast<int>(voices_.size()); }

    // Writes the next `out.size()` samples and advances the voices; finished one-shots end. A voice
    // whose source died or stopped being live ends here too. Silence while the app is paused.
    void Mix(std::span<float> out);

    void AppPause(bool paused) override { paused_ = paused; }

private:
    struct Voice {
        Ref<AudioSource> source;
        std::shared_ptr<const AudioClip> clip;
        double position = 0;  // in clip samples
        float volumeScale = 1;
        bool loop = false;
        bool main = false;
    };

    int sampleRate_;
    float listenerVolume_ = 1;
    bool paused_ = false;
    std::vector<std::shared_ptr<const AudioClip>> clips_;
    std::vector<Voice> voices_;
};

}  // namespace furrow
