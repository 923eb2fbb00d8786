#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace furrow {

// Makes the game's sounds from oscillators and filtered noise. Every clip is deterministic, starts
// and ends at silence (or, for the loops, ends exactly where it begins: notes that ring past the end
// of a loop carry on at its start), and peaks well below full scale.
class ClipSynth {
public:
    static constexpr int kSampleRate = 48000;

    // Every clip of the game, in the order they are written.
    std::vector<std::shared_ptr<const AudioClip>> All() const;

    std::shared_ptr<const AudioClip> Click() const;
    std::shared_ptr<const AudioClip> CropCut() const;
    std::shared_ptr<const AudioClip> PickUp() const;
    std::shared_ptr<const AudioClip> Cash() const;
    std::shared_ptr<const AudioClip> HomeMusic() const;
    std::shared_ptr<const AudioClip> FarmMusic() const;
    std::shared_ptr<const AudioClip> EngineHum() const;
    std::shared_ptr<const AudioClip> Knock() const;
    std::shared_ptr<const AudioClip> ParkTick() const;
    std::shared_ptr<const AudioClip> LevelComplete() const;
    std::shared_ptr<const AudioClip> LevelFailed() const;
};

}  // namespace furrow
