/*
 * Keeps a tractor's path as rounded integer samples, gives back blended poses for any moment of
 * it, and converts it to and from a compact byte stream. Add rounds a pose into a sample, PoseOf
 * turns a sample back into a pose, and At blends two neighbours. Write and Read each carry a
 * running `model` and `last`, because a pose is stored as its difference from the one before; the
 * two must update them at the same points, or every later pose shifts. Samples without a tractor
 * keep their place in time but leave both untouched.
 */
#include "play/pose_track.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/replay/byte_reader.h"
#include "platform/replay/byte_writer.h"
#include "platform/replay/replay_format_error.h"

namespace furrow {

namespace {

// These numbers are the bytes in the stream, so changing one makes existing recordings unreadable.
// kNewModel is followed by the model's text, kSameModel directly by the changes.
enum SampleKind : std::uint8_t { kNone = 0, kSameModel = 1, kNewModel = 2 };

// Folds the sign into the lowest bit so that small changes in either direction become small
// numbers: 0, -1, 1, -2 give 0, 1, 2, 3. The shift by 63 yields all ones for a negative value and
// zero otherwise.
std::uint64_t ZigZag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The inverse: 3 halves to 1, its low bit gives the mask -1, and 1 ^ -1 is -2.
std::int64_t UnZigZag(std::uint64_t value) {
    return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// Rounds to the nearest unit, so 1.2346 m becomes 1235 and not 1234. The result passes through
// long, which holds the largest position, 100,000,000, even at 32 bits.
std::int64_t Quantise(float value, float unitsPer) {
    return static_cast<std::int64_t>(std::lround(value * unitsPer));
}

// A value `last` + the change read at the reader's offset, refused outside -limit .. limit.
std::int64_t ReadChanged(ByteReader& in, const char* field, std::int64_t last, std::int64_t limit) {
    // Taken before the read, so an error points at the first byte of the value.
    const std::size_t at = in.Offset();
    const std::uint64_t raw = in.Varint(field);
    // A valid change can be twice the limit: a rotation part going from 16384 to -16384 changes by
    // -32768.
    const std::int64_t change = UnZigZag(raw);
    // Both within the limit, so no sum overflows.
    if (change < -2 * limit || change > 2 * limit || last + change < -limit || last + change > limit) {
        throw ReplayFormatError(at, field, "a pose beyond " + std::to_string(limit) + " units");
    }
    return last + change;
}

}  // namespace

void PoseTrack::Add(const std::string& model, Vec3 position, Quat rotation) {
    if (model.empty()) {
        AddNone();
        return;
    }
    Sample sample;
    const auto known = std::find(models_.begin(), models_.end(), model);
    // For a new name this is the current size, which is the index the push below gives it: with
    // two names known, the third gets 2.
    sample.model = static_cast<int>(known - models_.begin());
    if (known == models_.end()) {
        models_.push_back(model);
    }
    // Held to the range Read accepts, 100,000 m either way, so a far-off tractor cannot make the
    // track unreadable.
    const Vec3 place = glm::clamp(position, Vec3(-kMaxPositionUnits / kUnitsPerMetre),
                                  Vec3(kMaxPositionUnits / kUnitsPerMetre));
    for (int axis = 0; axis < 3; ++axis) {
        sample.position[axis] = Quantise(place[axis], kUnitsPerMetre);
    }
    // At unit length no part exceeds 1, which keeps the rounded parts within the 16384 that Read
    // allows.
    Quat turn = glm::normalize(rotation);
    // q and -q turn alike; the one nearer the last keeps the changes small and the blend short.
    const auto last = std::find_if(samples_.rbegin(), samples_.rend(), [](const Sample& s) { return s.model >= 0; });
    if (last != samples_.rend()) {
        const Quat before = PoseOf(*last).rotation;
        if (glm::dot(before, turn) < 0) {
            turn = -turn;
        }
    }
    const std::array<float, 4> parts{turn.w, turn.x, turn.y, turn.z};
    for (int i = 0; i < 4; ++i) {
        sample.rotation[i] = Quantise(parts[i], kUnitsPerRotation);
    }
    samples_.push_back(sample);
}

void PoseTrack::AddNone() {
    // The empty sample still counts, since a sample's index times kStepsPerSample is its step.
    samples_.push_back(Sample{});
}

PoseTrack::Pose PoseTrack::PoseOf(const Sample& sample) const {
    Pose pose;
    // Needs a sample with a model; -1 would index far outside the list. The pointer is into
    // models_, so it holds until the track is changed or destroyed.
    pose.model = &models_[static_cast<std::size_t>(sample.model)];
    pose.position = Vec3(static_cast<float>(sample.position[0]), static_cast<float>(sample.position[1]),
                         static_cast<float>(sample.position[2])) /
                    kUnitsPerMetre;
    // Rounding leaves the length slightly off 1, so it is restored here.
    pose.rotation = glm::normalize(Quat(static_cast<float>(sample.rotation[0]), static_cast<float>(sample.rotation[1]),
                                        static_cast<float>(sample.rotation[2]), static_cast<float>(sample.rotation[3])));
    return pose;
}

std::optional<PoseTrack::Pose> PoseTrack::At(double steps) const {
    if (steps < 0 || samples_.empty()) {
        return std::nullopt;
    }
    // Step 12 gives place 2.4: sample 2, blended 40% of the way to sample 3.
    const double place = steps / kStepsPerSample;
    const auto index = static_cast<std::size_t>(place);
    const double share = place - static_cast<double>(index);
    // The last sample can be reached but not passed. With 4 samples, step 15 returns the last pose
    // and step 16 (place 3.2) nothing, which also keeps index + 1 in range below.
    if (index >= samples_.size() || (index + 1 == samples_.size() && share > 0)) {
        return std::nullopt;
    }
    const Sample& from = samples_[index];
    if (from.model < 0) {
        return std::nullopt;
    }
    Pose pose = PoseOf(from);
    // When the tractor changes or goes out of play at the next sample, the pose holds still until
    // then instead of sliding between two objects.
    if (share > 0 && samples_[index + 1].model == from.model) {
        const Pose to = PoseOf(samples_[index + 1]);
        const auto t = static_cast<float>(share);
        pose.position = glm::mix(pose.position, to.position, t);
        pose.rotation = glm::slerp(pose.rotation, to.rotation, t);
    }
    return pose;
}

void PoseTrack::Write(ByteWriter& out) const {
    out.Varint(samples_.size());
    // Starting from no model and an all-zero sample, the first pose names its model and is written
    // as a change from zero.
    int model = -1;
    Sample last;
    for (const Sample& sample : samples_) {
        if (sample.model < 0) {
            out.U8(kNone);
            continue;
        }
        if (sample.model == model) {
            out.U8(kSameModel);
        } else {
            out.U8(kNewModel);
            // The name is written and not the index. Read numbers names by first appearance, as
            // Add does, so the indices come out the same.
            out.Text(models_[static_cast<std::size_t>(sample.model)]);
            model = sample.model;
        }
        for (int axis = 0; axis < 3; ++axis) {
            // A move from 12.000 m to 12.035 m is stored as 35, folded to 70.
            out.Varint(ZigZag(sample.position[axis] - last.position[axis]));
        }
        for (int i = 0; i < 4; ++i) {
            out.Varint(ZigZag(sample.rotation[i] - last.rotation[i]));
        }
        last = sample;
    }
}

PoseTrack PoseTrack::Read(ByteReader& in) {
    PoseTrack track;
    const std::size_t countAt = in.Offset();
    const std::uint64_t count = in.Varint("pose count");
    // Every sample takes a byte at least.
    if (count > kMaxSamples || count > in.Left()) {
        throw ReplayFormatError(countAt, "pose count",
                                std::to_string(count) + " poses in " + std::to_string(in.Left()) + " bytes");
    }
    // Reserved after the count is checked, so a damaged count cannot ask for a huge block of
    // memory.
    track.samples_.reserve(count);
    int model = -1;
    Sample last;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::size_t kindAt = in.Offset();
        const std::uint8_t kind = in.U8("pose kind");
        if (kind == kNone) {
            track.samples_.push_back(Sample{});
            continue;
        }
        if (kind == kNewModel) {
            const std::size_t textAt = in.Offset();
            const std::string text = in.Text("pose model", kMaxModelText);
            const auto known = std::find(track.models_.begin(), track.models_.end(), text);
            const int index = static_cast<int>(known - track.models_.begin());
            // Written only where the model changes, and never empty.
            if (text.empty() || index == model) {
                throw ReplayFormatError(textAt, "pose model", "\"" + text + "\" is no change of model");
            }
            if (known == track.models_.end()) {
                track.models_.push_back(text);
            }
            // The name stays in force for the kSameModel samples that follow, also across samples
            // without a tractor.
            model = index;
        } else if (kind != kSameModel || model < 0) {
            throw ReplayFormatError(kindAt, "pose kind",
                                    kind == kSameModel ? "a pose before any model" : "unknown pose " + std::to_string(kind));
        }
        Sample sample;
        sample.model = model;
        for (int axis = 0; axis < 3; ++axis) {
            sample.position[axis] = ReadChanged(in, "pose place", last.position[axis], kMaxPositionUnits);
        }
        const std::size_t rotationAt = in.Offset();
        const auto unit = static_cast<std::int64_t>(kUnitsPerRotation);
        std::int64_t lengthSquared = 0;
        for (int part = 0; part < 4; ++part) {
            sample.rotation[part] = ReadChanged(in, "pose rotation", last.rotation[part], unit);
            lengthSquared += sample.rotation[part] * sample.rotation[part];
        }
        // A unit quaternion rounded part by part stays within a few units of length 16384.
        if (lengthSquared < unit * unit / 2) {
            throw ReplayFormatError(rotationAt, "pose rotation", "not a rotation");
        }
        track.samples_.push_back(sample);
        last = sample;
    }
    return track;
}

}  // namespace furrow
