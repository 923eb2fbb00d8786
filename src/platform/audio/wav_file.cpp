/*
 * Converts between 16-bit PCM WAV files and AudioClip. Read loads the whole file, checks the RIFF
 * header and walks the chunks; the format chunk must come before the data chunk, whose samples are
 * mixed down to mono and returned at once. Write builds a mono file with one format and one data
 * chunk in memory, then stores it in one go. The byte helpers fix the order as little-endian
 * whatever the host, and Refuse reports a rejected file or failed write as a std::runtime_error,
 * which ClipFolder catches per file.
 */
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace furrow {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Goes from the highest byte down: 44 AC 00 00 becomes 0x0000AC44, or 44100. The cast to unsigned
// char stops bytes from 0x80 up from being sign-extended. The caller must make sure that four
// bytes exist at `at`.
std::uint32_t ReadU32(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::uint16_t ReadU16(const std::vector<char>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
    }
}

void PutU16(std::string& out, std::uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8 & 0xFF));
}

// Being [[noreturn]], it lets Read finish on a call to it without a return value.
[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why) {
    throw std::runtime_error(file.string() + ": " + why);
}

}  // namespace

std::shared_ptr<const AudioClip> WavFile::Read(const std::filesystem::path& file, std::string clipName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Refuse(file, "cannot be opened");
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The size test comes first, so both comparisons stay inside the buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        Refuse(file, "not a RIFF WAVE file");
    }
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    bool haveFormat = false;
    // A chunk needs its full 8-byte header; fewer bytes left at the end finish the walk.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id(bytes.data() + at, 4);
        const std::uint32_t size = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees that body is at most bytes.size(), so this subtraction
        // cannot wrap, whatever size the file claims.
        if (size > bytes.size() - body) {
            Refuse(file, "chunk \"" + std::string(id) + "\" runs past the end of the file");
        }
        if (id == "fmt ") {
            // The fields read below reach up to byte 15 of the chunk.
            if (size < 16) {
                Refuse(file, "format chunk too short");
            }
            const std::uint16_t format = ReadU16(bytes, body);
            channels = ReadU16(bytes, body + 2);
            rate = ReadU32(bytes, body + 4);
            bits = ReadU16(bytes, body + 14);
            if ((format != kPcm && format != kExtensible) || bits != 16) {
                Refuse(file, "only 16-bit PCM is read (format " + std::to_string(format) + ", " +
                                 std::to_string(bits) + " bits)");
            }
            if (channels != 1 && channels != 2) {
                Refuse(file, std::to_string(channels) + " channels; mono or stereo is read");
            }
            if (rate < 1000 || rate > 384000) {
                Refuse(file, "sample rate " + std::to_string(rate) + " Hz is out of range");
            }
            haveFormat = true;
        } else if (id == "data") {
            // Besides the order, this guarantees that channels is 1 or 2, so the division below is
            // never by zero.
            if (!haveFormat) {
                Refuse(file, "data before the format chunk");
            }
            // Whole frames only: 1002 bytes of stereo give 250 frames and the last 2 bytes are
            // dropped.
            const std::size_t frames = size / (2u * channels);
            std::vector<std::int16_t> samples(frames);
            for (std::size_t frame = 0; frame < frames; ++frame) {
                int sum = 0;
                for (std::size_t channel = 0; channel < channels; ++channel) {
                    // The cast brings back the sign, and the int sum has room for two full-scale
                    // samples.
                    sum += static_cast<std::int16_t>(ReadU16(bytes, body + (frame * channels + channel) * 2));
                }
                // The average cannot leave the 16-bit range: 30000 and 20000 give 25000.
                samples[frame] = static_cast<std::int16_t>(sum / static_cast<int>(channels));
            }
            return std::make_shared<const AudioClip>(std::move(clipName), static_cast<int>(rate),
                                                     std::move(samples));
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    Refuse(file, haveFormat ? "no data chunk" : "no format chunk");
}

void WavFile::Write(const std::filesystem::path& file, const AudioClip& clip) {
    const std::vector<std::int16_t>& samples = clip.Pcm();
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, kPcm);
    PutU16(out, 1);
    PutU32(out, static_cast<std::uint32_t>(clip.SampleRate()));
    // Bytes per second, at one channel of 2 bytes; the next field is the bytes per frame.
    PutU32(out, static_cast<std::uint32_t>(clip.SampleRate()) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (std::int16_t sample : samples) {
        // The cast keeps the bit pattern, so -1 is stored as FF FF and Read gets it back.
        PutU16(out, static_cast<std::uint16_t>(sample));
    }
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(out.data(), static_cast<std::streamsize>(out.size()));
    // Also covers a file that could not be opened, since the stream is then already in a failed
    // state.
    if (!stream) {
        Refuse(file, "cannot be written");
    }
}

}  // namespace furrow
