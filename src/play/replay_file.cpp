/*
 * Turns a recorded run into one block of bytes and back, and loads such a block from disk. Encode
 * writes the fields in a fixed order that Decode repeats, checking ranges as it goes, so a change
 * to one needs the same change in the other. The version decides whether poses are part of the
 * layout, and a checksum over everything before it closes the file. Load tests the size, reads the
 * whole file and passes it to Decode; problems surface as exceptions.
 */
#include "play/replay_file.h"

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/replay/byte_reader.h"
#include "platform/replay/byte_writer.h"
#include "platform/replay/replay_format_error.h"
#include "play/content_digest.h"

namespace furrow {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'F', 'U', 'R', 'R', 'O', 'W', 'R', 'P'};
// Levels count from 1 and tractors from 0, so Decode accepts levels 1 to 20 and tractors 0 to 6.
constexpr int kLevels = 20;
constexpr int kTractors = 7;
constexpr std::size_t kMaxControlsText = 64;
constexpr std::size_t kMaxSceneText = 64;
// Far more than a level's limit allows; a replay file is tens of kilobytes.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

bool IsPlayScene(const std::string& scene) {
    return scene == "CareerMode" || scene == "ParkingMode";
}

// Reads a single byte and accepts both ends of the range. The offset is noted first, so the error
// names the byte that held the value.
int ReadBounded(ByteReader& in, const char* field, int low, int high) {
    const std::size_t at = in.Offset();
    const int value = in.U8(field);
    if (value < low || value > high) {
        throw ReplayFormatError(
            at, field,
            std::to_string(value) + " is not " + std::to_string(low) + " to " + std::to_string(high));
    }
    return value;
}

}  // namespace

std::vector<std::uint8_t> ReplayFile::Encode() const {
    ByteWriter out;
    for (std::uint8_t byte : kMagic) {
        out.U8(byte);
    }
    // The object's own version is written, and it also decides below whether poses follow. A
    // replay decoded from a format without poses is therefore encoded in that format again.
    out.U16(version);
    out.Text(scene);
    out.U8(static_cast<std::uint8_t>(level));
    out.U64(contentDigest);
    out.U32(seed);
    out.U8(static_cast<std::uint8_t>(settings.tractor));
    out.I32(settings.cash);
    out.U8(settings.tutorialShown ? 1 : 0);
    out.U32(settings.housesOwned);
    out.Text(settings.controls);
    // Completed gives 1, failed 2 and neither 0. Decode refuses 3, so a run must not carry both
    // flags.
    out.U8(static_cast<std::uint8_t>((outcome.completed ? 1 : 0) | (outcome.failed ? 2 : 0)));
    out.F32(outcome.seconds);
    out.U8(static_cast<std::uint8_t>(outcome.stars));
    out.I32(outcome.cash);
    out.U16(static_cast<std::uint16_t>(outcome.hits));
    tape.Write(out);
    if (version >= kFirstPoseVersion) {
        poses.Write(out);
    }
    // The sum is taken before its own bytes are appended, so it covers everything from the magic
    // to the last field.
    out.U64(ContentDigest::Fnv1a(out.Bytes()));
    return out.Take();
}

ReplayFile ReplayFile::Decode(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    for (std::uint8_t byte : kMagic) {
        // The AtEnd test lets a file shorter than the magic be reported as no replay, like any
        // other foreign file.
        if (in.AtEnd() || in.U8("magic") != byte) {
            throw ReplayFormatError(0, "magic", "not a Furrow replay (it does not begin with FURROWRP)");
        }
    }
    const std::size_t versionAt = in.Offset();
    const std::uint16_t version = in.U16("version");
    // Checked before the other fields, because the layout that follows depends on it.
    if (version < 1 || version > kVersion) {
        throw ReplayFormatError(versionAt, "version",
                                "replay format " + std::to_string(version) + ", this game reads formats 1 to " +
                                    std::to_string(kVersion) +
                                    (version > kVersion ? " (recorded by a newer game)" : ""));
    }
    ReplayFile file;
    file.version = version;
    const std::size_t sceneAt = in.Offset();
    file.scene = in.Text("scene", kMaxSceneText);
    if (!IsPlayScene(file.scene)) {
        throw ReplayFormatError(sceneAt, "scene", "\"" + file.scene + "\" is no play scene");
    }
    file.level = ReadBounded(in, "level", 1, kLevels);
    file.contentDigest = in.U64("content digest");
    file.seed = in.U32("seed");
    file.settings.tractor = ReadBounded(in, "tractor", 0, kTractors - 1);
    file.settings.cash = in.I32("cash");
    file.settings.tutorialShown = ReadBounded(in, "tutorial shown", 0, 1) != 0;
    file.settings.housesOwned = in.U32("houses owned");
    file.settings.controls = in.Text("controls", kMaxControlsText);
    const int ending = ReadBounded(in, "outcome", 0, 2);
    file.outcome.completed = (ending & 1) != 0;
    file.outcome.failed = (ending & 2) != 0;
    file.outcome.seconds = in.F32("outcome seconds");
    file.outcome.stars = ReadBounded(in, "outcome stars", 0, 3);
    file.outcome.cash = in.I32("outcome cash");
    file.outcome.hits = in.U16("outcome hits");
    file.tape = Tape::Read(in);
    // In earlier formats the checksum follows the tape directly, and poses stays empty.
    if (version >= kFirstPoseVersion) {
        file.poses = PoseTrack::Read(in);
    }
    const std::size_t checksumAt = in.Offset();
    const std::uint64_t checksum = in.U64("checksum");
    // The checksum's place is known once the fields before it are read, so a value out of range is
    // reported by its field first. This test catches damage that still reads as valid values.
    if (checksum != ContentDigest::Fnv1a(bytes.first(checksumAt))) {
        throw ReplayFormatError(checksumAt, "checksum", "the file was damaged after it was written");
    }
    // Bytes after the checksum are not covered by it, so they are refused separately.
    if (!in.AtEnd()) {
        throw ReplayFormatError(
            in.Offset(), "end",
            "the file goes on after its checksum (" + std::to_string(in.Left()) + " bytes)");
    }
    return file;
}

ReplayFile ReplayFile::Load(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code form does not throw by itself, so a missing file is reported below with its
    // path and the system's message.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw std::runtime_error(path.string() + ": " + error.message());
    }
    // Tested before reading, so a huge file picked by mistake is not pulled into memory.
    if (size > kMaxFileBytes) {
        throw std::runtime_error(path.string() + ": " + std::to_string(size) + " bytes is no replay");
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw std::runtime_error(path.string() + ": cannot be opened");
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                          std::istreambuf_iterator<char>());
    return Decode(bytes);
}

std::string ReplayFile::LevelName() const {
    // Any scene but ParkingMode is named Career, which fits since Decode admits just those two.
    // ParkingMode with level 7 gives "Parking level 7".
    return std::string(scene == "ParkingMode" ? "Parking" : "Career") + " level " + std::to_string(level);
}

}  // namespace furrow
