// sound-forge: writes the game's sounds as WAV files, or checks that the files a folder holds are
// what it would write.
//
//   sound-forge --out assets/sounds     write every clip
//   sound-forge --check assets/sounds   exit 1, naming each clip, where a file differs or is missing
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/audio/wav_file.h"
#include "sound-forge/clip_synth.h"

namespace {

// Two steps of 16 bits: room for the last bit of a sine from another libm, nothing more.
constexpr float kTolerance = 2.0f / 32767.0f;

bool Matches(const furrow::AudioClip& made, const furrow::AudioClip& stored) {
    if (made.SampleRate() != stored.SampleRate() || made.SampleCount() != stored.SampleCount()) {
        return false;
    }
    for (std::size_t i = 0; i < made.SampleCount(); ++i) {
        if (std::abs(made.Sample(i) - stored.Sample(i)) > kTolerance) {
            return false;
        }
    }
    return true;
}

int Usage() {
    std::fprintf(stderr, "usage: sound-forge --out FOLDER | --check FOLDER\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return Usage();
    }
    const std::string mode = argv[1];
    const std::filesystem::path folder = argv[2];
    if (mode != "--out" && mode != "--check") {
        return Usage();
    }
    int failures = 0;
    try {
        if (mode == "--out") {
            std::filesystem::create_directories(folder);
        }
        for (const auto& clip : furrow::ClipSynth().All()) {
            const std::filesystem::path file = folder / (clip->Name() + ".wav");
            if (mode == "--out") {
                furrow::WavFile::Write(file, *clip);
                std::printf("%s  %.2f s\n", file.string().c_str(), clip->Length());
                continue;
            }
            // A quantised copy, so that it compares with what a file can hold.
            const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                                  ("sound-forge-" + std::to_string(::getpid()) + ".wav");
            furrow::WavFile::Write(scratch, *clip);
            const auto made = furrow::WavFile::Read(scratch, clip->Name());
            std::filesystem::remove(scratch);
            if (!std::filesystem::exists(file)) {
                std::printf("%s: missing\n", file.string().c_str());
                ++failures;
            } else if (!Matches(*made, *furrow::WavFile::Read(file, clip->Name()))) {
                std::printf("%s: differs from what sound-forge makes; run sound-forge --out\n",
                            file.string().c_str());
                ++failures;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sound-forge: %s\n", error.what());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
