#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace furrow {

class AudioMixer;

// The game's sounds, synthesised at start-up (the game ships no sound files). Every clip is
// deterministic; the loops ("music", "engine_hum") end where they begin, so they repeat without a
// click.
class AudioSynth {
public:
    explicit AudioSynth(int sampleRate) : sampleRate_(sampleRate) {}

    // Adds "click", "crop_cut", "pick_up", "cash", "music" and "engine_hum" to the mixer.
    void AddGameClips(AudioMixer& mixer) const;

    std::shared_ptr<const AudioClip> Click() const;
    std::shared_ptr<const AudioClip> CropCut() const;
    std::shared_ptr<const AudioClip> PickUp() const;
    std::shared_ptr<const AudioClip> Cash() const;
    std::shared_ptr<const AudioClip> MusicLoop() const;
    std::shared_ptr<const AudioClip> EngineHum() const;

private:
    int sampleRate_;
};

}  // namespace furrow
