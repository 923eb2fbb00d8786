/*
 * Checks that samples survive being written to a WAV file and read back, that a folder with
 * damaged files still yields its good ones, and that the game's own sounds keep to limits on
 * loudness and on how they begin and end. The first two tests write their own files to the temp
 * folder and delete them afterwards, while the last reads the assets of a source tree. Folders are
 * loaded into a mixer, and the tests then look clips up there by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/clip_folder.h"
#include "platform/audio/wav_file.h"
#include "platform/engine.h"

namespace furrow {
namespace {

std::filesystem::path ShippedSounds() {
    // Without the variable the path is relative, so the tests must then run from the top of the
    // source tree.
    const char* source = std::getenv("FURROW_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "assets" / "sounds";
}

std::filesystem::path Scratch(const std::string& name) {
    // The same name gives the same path on each call, which lets a test write, read and remove one
    // file without keeping the path.
    return std::filesystem::temp_directory_path() / ("furrow-audio-files-" + name);
}

TEST(WavFile, WritesAndReadsBackWithinOneStep) {
    // The last sample is beyond full scale on purpose: 2.0 must come back as 1.0, clamped rather
    // than wrapped round to a negative value.
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
    WavFile::Write(Scratch("round.wav"), AudioClip("x", 22050, samples));
    // The clip is named by this argument; the "x" it was written under does not come back.
    const auto clip = WavFile::Read(Scratch("round.wav"), "round");
    std::filesystem::remove(Scratch("round.wav"));
    EXPECT_EQ(clip->Name(), "round");
    EXPECT_EQ(clip->SampleRate(), 22050);
    ASSERT_EQ(clip->SampleCount(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(clip->Sample(i), std::clamp(samples[i], -1.0f, 1.0f), 1.0f / 32767);
    }
}

// Broken files are refused with the file and the reason; the folder loads what it can.
TEST(ClipFolder, BrokenFilesAreLoggedAndSkipped) {
    const std::filesystem::path folder = Scratch("folder");
    std::filesystem::create_directories(folder);
    WavFile::Write(folder / "good.wav", AudioClip("good", 8000, std::vector<float>(80, 0.1f)));
    std::ofstream(folder / "short.wav") << "RIFF";
    // The length is given because the text holds zero bytes, at which a plain C string would end
    // after five characters. The 20 bytes stop right after the "fmt " chunk's header, which
    // announces 16 bytes that never follow.
    const std::string truncated("RIFF\x24\x00\x00\x00WAVEfmt \x10\x00\x00\x00", 20);
    std::ofstream(folder / "truncated.wav", std::ios::binary) << truncated;
    std::ofstream(folder / "notes.txt") << "not a sound";

    Engine engine;
    engine.GetLog().Mute();
    engine.GetLog().StartCapture();
    AudioMixer mixer(8000);
    EXPECT_EQ(ClipFolder::AddTo(mixer, folder, engine.GetLog()), 1);
    EXPECT_NE(mixer.FindClip("good"), nullptr);
    EXPECT_TRUE(engine.GetLog().Contains("short.wav: not a RIFF WAVE file"));
    EXPECT_TRUE(engine.GetLog().Contains("truncated.wav: chunk \"fmt \" runs past the end of the file"));
    std::filesystem::remove_all(folder);

    // The folder is gone by now: loading from it adds nothing and logs a message instead of
    // failing.
    EXPECT_EQ(ClipFolder::AddTo(mixer, folder, engine.GetLog()), 0);
    EXPECT_TRUE(engine.GetLog().Contains("the game plays without sounds"));
}

// Every shipped sound is there, audible and below full scale; the loops join without a step: the
// jump from the last sample to the first is no bigger than the largest jump inside the loop.
TEST(ShippedSounds, AreAudibleBoundedAndLoopsJoinWithoutAStep) {
    Engine engine;
    AudioMixer mixer(48000);
    // Eleven is the number of names below. More files may be shipped, but those are not examined
    // here.
    ASSERT_GE(ClipFolder::AddTo(mixer, ShippedSounds(), engine.GetLog()), 11);
    for (const char* name : {"click", "crop_cut", "pick_up", "cash", "music", "farm_music", "engine_hum",
                             "knock", "park_tick", "level_complete", "level_failed"}) {
        SCOPED_TRACE(name);
        auto clip = mixer.FindClip(name);
        ASSERT_NE(clip, nullptr);
        std::vector<float> samples(clip->SampleCount());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            samples[i] = clip->Sample(i);
        }
        float peak = 0;
        float largestStep = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(samples[i]));
            // The first sample has no predecessor; the step from the last sample back to it is
            // measured apart, as the seam.
            if (i > 0) {
                largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
            }
        }
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 0.85f);
        const float seam = std::abs(samples.front() - samples.back());
        const std::string loop(name);
        if (loop == "music" || loop == "farm_music" || loop == "engine_hum") {
            // The limit comes from the loop itself: if its largest inner step is 0.08, a seam of
            // 0.05 passes and one of 0.2 fails.
            EXPECT_LE(seam, largestStep);
        } else {
            // One-shots start and end at silence, so they neither click on nor off.
            EXPECT_LT(std::abs(samples.front()), 0.01f);
            EXPECT_LT(std::abs(samples.back()), 0.01f);
        }
    }
}

}  // namespace
}  // namespace furrow
