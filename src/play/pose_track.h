#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math_types.h"

namespace furrow {

class ByteReader;
class ByteWriter;

// Where the player's tractor was in a run, for the ghost that shows that run in a later one: a
// pose every kStepsPerSample physics steps from the moment the level's play started (its
// objective confirmed), or none while no tractor was in play. Places are kept in millimetres and
// rotations in 1/16384 of a quaternion's unit, each sample written as the change from the last
// pose, so that a minute of driving takes a few kilobytes.
class PoseTrack {
public:
    static constexpr int kStepsPerSample = 5;
    static constexpr float kUnitsPerMetre = 1000;
    static constexpr float kUnitsPerRotation = 16384;
    // Millimetres from the world's origin a pose may lie at: 100 km.
    static constexpr std::int64_t kMaxPositionUnits = 100'000'000;
    // Samples a track holds at most: over two hours of play.
    static constexpr std::uint64_t kMaxSamples = 1u << 20;
    static constexpr std::size_t kMaxModelText = 200;

    // A pose of the track at some step: the object it was of (its scene path, such as
    // "Tractors/Tractor2") and its world place and rotation.
    struct Pose {
        const std::string* model = nullptr;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };

    // The sample of play step Samples() * kStepsPerSample; `model` empty for no tractor.
    void Add(const std::string& model, Vec3 position, Quat rotation);
    void AddNone();

    // The pose `steps` physics steps into the play, between samples interpolated; nullopt before
    // the track begins, after it ends and while no tractor was in play.
    std::optional<Pose> At(double steps) const;

    std::size_t Samples() const { return samples_.size(); }
    bool Empty() const { return samples_.empty(); }
    bool operator==(const PoseTrack&) const = default;

    void Write(ByteWriter& out) const;
    // Throws ReplayFormatError naming the byte and the field that is cut short or out of range.
    static PoseTrack Read(ByteReader& in);

private:
    struct Sample {
        // Index into models_; -1 while no tractor was in play.
        int model = -1;
        std::array<std::int64_t, 3> position{};
        std::array<std::int64_t, 4> rotation{};
        bool operator==(const Sample&) const = default;
    };

    Pose PoseOf(const Sample& sample) const;

    std::vector<std::string> models_;
    std::vector<Sample> samples_;
};

}  // namespace furrow
