#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace furrow {

// The game's sound files: RIFF WAVE with 16-bit PCM samples. Reading also takes stereo (mixed down
// to mono); anything else is refused with the file and the reason, never half-read.
class WavFile {
public:
    // Throws std::runtime_error naming the file and what is wrong with it.
    static std::shared_ptr<const AudioClip> Read(const std::filesystem::path& file, std::string clipName);
    // Mono, 16 bits; samples beyond -1..1 are held at full scale. Throws std::runtime_error when the
    // file cannot be written.
    static void Write(const std::filesystem::path& file, const AudioClip& clip);
};

}  // namespace furrow
