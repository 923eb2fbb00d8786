/*
 * Loads a folder's WAV files into the mixer in two passes, listing first and reading second, so a
 * listing that fails adds no clips at all.
 */
#include "platform/audio/clip_folder.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/wav_file.h"
#include "platform/log.h"

namespace furrow {

int ClipFolder::AddTo(AudioMixer& mixer, const std::filesystem::path& folder, Log& log) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error_code forms report a missing or unreadable folder through `error` instead of
    // throwing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // The match is exact, so on a case-sensitive comparison "cash.WAV" is passed over.
        if (it->path().extension() == ".wav") {
            files.push_back(it->path());
        }
    }
    if (error) {
        log.Warning("[audio] " + folder.string() + ": " + error.message() +
                    "; the game plays without sounds");
        return 0;
    }
    // Directory order is unspecified; sorting makes the order of adding repeatable.
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const auto& file : files) {
        try {
            mixer.AddClip(WavFile::Read(file, file.stem().string()));
            ++added;
        } catch (const std::runtime_error& failure) {
            log.Warning(std::string("[audio] ") + failure.what());
        }
    }
    return added;
}

}  // namespace furrow
