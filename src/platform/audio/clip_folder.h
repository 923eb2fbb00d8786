#pragma once

#include <filesystem>

namespace furrow {

class AudioMixer;
class Log;

// The sound files of the game: every .wav of a folder becomes the mixer clip named after the file
// ("assets/sounds/cash.wav" is "cash"). A file that cannot be read is logged with its path and
// reason and skipped; the sounds that use it then play nothing, and the game goes on.
class ClipFolder {
public:
    // The number of clips added.
    static int AddTo(AudioMixer& mixer, const std::filesystem::path& folder, Log& log);
};

}  // namespace furrow
