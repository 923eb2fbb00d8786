// audio-report: an ear-proxy for recordings of the game and for its sound files.
//
//   audio-report [--rate HZ] [--expect sound|silence] FILE...
//
// A .raw file is what SDL's disk audio driver writes for the game (mono 32-bit float, 48 kHz
// unless --rate says otherwise); a .wav file is read as the game reads its sounds. For each second
// it prints the loudness (RMS and peak in dB below full scale), the samples at full scale, the
// largest step between neighbouring samples (a click shows as a step far above the rest) and the
// strongest frequency between 25 and 250 Hz (the engine's firing note). Then the whole file: peak,
// clipped samples, and for a loop the step across its seam next to the largest step inside it.
// With --expect it exits 1 unless every file holds a sample that is not zero (sound), or holds
// only zeros (silence).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kFullScale = 0.999f;
// The frequency search runs on a copy averaged down by this factor: 6 kHz is plenty below 250 Hz.
constexpr int kDecimate = 8;

struct Sound {
    int rate = 48000;
    std::vector<float> samples;
};

Sound Load(const std::string& path, int rate) {
    if (path.size() > 4 && path.substr(path.size() - 4) == ".wav") {
        const auto clip = furrow::WavFile::Read(path, "report");
        Sound sound{clip->SampleRate(), std::vector<float>(clip->SampleCount())};
        for (std::size_t i = 0; i < sound.samples.size(); ++i) {
            sound.samples[i] = clip->Sample(i);
        }
        return sound;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(path + ": cannot be opened");
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Sound sound{rate, std::vector<float>(bytes.size() / sizeof(float))};
    std::copy_n(bytes.data(), sound.samples.size() * sizeof(float),
                reinterpret_cast<char*>(sound.samples.data()));
    return sound;
}

double Decibels(double level) {
    return level > 0 ? 20 * std::log10(level) : -120.0;
}

// The strongest whole frequency in 25..250 Hz by the Goertzel filter, 0 for silence.
int StrongestLowHz(const std::vector<float>& window, int rate) {
    std::vector<float> low;
    for (std::size_t i = 0; i + kDecimate <= window.size(); i += kDecimate) {
        float sum = 0;
        for (int k = 0; k < kDecimate; ++k) {
            sum += window[i + static_cast<std::size_t>(k)];
        }
        low.push_back(sum / kDecimate);
    }
    const double lowRate = static_cast<double>(rate) / kDecimate;
    int best = 0;
    double bestPower = 1e-9;
    for (int hz = 25; hz <= 250; ++hz) {
        const double coefficient = 2 * std::cos(kTwoPi * hz / lowRate);
        double previous = 0;
        double beforeThat = 0;
        for (float sample : low) {
            const double next = sample + coefficient * previous - beforeThat;
            beforeThat = previous;
            previous = next;
        }
        const double power =
            previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat;
        if (power > bestPower) {
            bestPower = power;
            best = hz;
        }
    }
    return best;
}

// The loudest sample.
float Report(const std::string& path, const Sound& sound) {
    const auto& samples = sound.samples;
    std::printf("%s: %.2f s at %d Hz\n", path.c_str(), static_cast<double>(samples.size()) / sound.rate,
                sound.rate);
    std::printf("  second   rms dB  peak dB  clipped  largest step  strongest 25-250 Hz\n");
    const auto second = static_cast<std::size_t>(sound.rate);
    float peak = 0;
    float largestStep = 0;
    long clipped = 0;
    for (std::size_t start = 0; start < samples.size(); start += second) {
        const std::size_t end = std::min(samples.size(), start + second);
        double energy = 0;
        float windowPeak = 0;
        float windowStep = 0;
        long windowClipped = 0;
        for (std::size_t i = start; i < end; ++i) {
            energy += static_cast<double>(samples[i]) * samples[i];
            windowPeak = std::max(windowPeak, std::abs(samples[i]));
            windowClipped += std::abs(samples[i]) >= kFullScale ? 1 : 0;
            if (i > 0) {
                windowStep = std::max(windowStep, std::abs(samples[i] - samples[i - 1]));
            }
        }
        const std::vector<float> window(samples.begin() + static_cast<long>(start),
                                        samples.begin() + static_cast<long>(end));
        std::printf("  %6zu  %7.1f  %7.1f  %7ld  %12.4f  %6d Hz\n", start / second,
                    Decibels(std::sqrt(energy / static_cast<double>(end - start))), Decibels(windowPeak),
                    windowClipped, windowStep, StrongestLowHz(window, sound.rate));
        peak = std::max(peak, windowPeak);
        largestStep = std::max(largestStep, windowStep);
        clipped += windowClipped;
    }
    std::printf("  peak %.1f dB (%.4f), %ld samples at full scale, largest step %.4f", Decibels(peak), peak,
                clipped, largestStep);
    if (!samples.empty()) {
        std::printf(", seam step (last to first) %.4f\n", std::abs(samples.back() - samples.front()));
    } else {
        std::printf("\n");
    }
    return peak;
}

}  // namespace

int main(int argc, char** argv) {
    int rate = 48000;
    std::string expect;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--rate" && i + 1 < argc) {
            rate = std::atoi(argv[++i]);
        } else if (argument == "--expect" && i + 1 < argc) {
            expect = argv[++i];
        } else if (!argument.empty() && argument[0] != '-') {
            files.push_back(argument);
        } else {
            std::fprintf(stderr, "usage: audio-report [--rate HZ] [--expect sound|silence] FILE...\n");
            return 2;
        }
    }
    if (files.empty() || rate < 1000 || (!expect.empty() && expect != "sound" && expect != "silence")) {
        std::fprintf(stderr, "usage: audio-report [--rate HZ] [--expect sound|silence] FILE...\n");
        return 2;
    }
    int unexpected = 0;
    try {
        for (const auto& file : files) {
            const bool silent = Report(file, Load(file, rate)) == 0;
            if ((expect == "sound" && silent) || (expect == "silence" && !silent)) {
                std::printf("  expected %s\n", expect.c_str());
                ++unexpected;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "audio-report: %s\n", error.what());
        return 1;
    }
    return unexpected == 0 ? 0 : 1;
}
