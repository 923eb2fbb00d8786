#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/replay/input_tape.h"
#include "play/pose_track.h"
#include "play/run_outcome.h"
#include "play/run_settings.h"

namespace furrow {

// One recorded run of a level, as a replay file: little-endian, versioned, checksummed.
//   "FURROWRP"  u16 version
//   text scene ("CareerMode", "ParkingMode")  u8 level  u64 content digest  u32 seed
//   settings: u8 tractor  i32 cash  u8 tutorial shown  u32 houses owned  text controls
//   outcome: u8 completed | failed << 1  f32 seconds  u8 stars  i32 cash  u16 hits
//   tape: clocks, frame count, records (InputTape)
//   poses (from version 2): the tractor's way for the ghost (PoseTrack)
//   u64 FNV-1a checksum of every byte before it
// Texts are a varint length and their bytes. A file that is damaged, cut short, foreign or of a
// newer version is refused with the byte offset and the field where reading stopped. Files of
// version 1 are read too; they have no poses, and are written back as they were.
struct ReplayFile {
    static constexpr std::uint16_t kVersion = 2;
    static constexpr std::uint16_t kFirstPoseVersion = 2;

    std::uint16_t version = kVersion;

    std::string scene;
    int level = 0;
    // Of the scene's file and the prefabs it is built from (ContentDigest): a replay of another
    // version of a level would not play the same and is refused.
    std::uint64_t contentDigest = 0;
    std::uint32_t seed = 0;
    RunSettings settings;
    RunOutcome outcome;
    Tape tape;
    PoseTrack poses;

    std::vector<std::uint8_t> Encode() const;
    // Throws ReplayFormatError.
    static ReplayFile Decode(std::span<const std::uint8_t> bytes);
    // Throws ReplayFormatError, or std::runtime_error when the file cannot be read.
    static ReplayFile Load(const std::filesystem::path& path);
    // "Career level 3", "Parking level 13".
    std::string LevelName() const;
};

}  // namespace furrow
