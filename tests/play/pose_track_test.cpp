// The tractor's way as a replay keeps it for the ghost: read back as written, interpolated between
// its samples, and a damaged track refused with the byte and the field.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/replay/byte_reader.h"
#include "platform/replay/byte_writer.h"
#include "platform/replay/replay_format_error.h"
#include "play/pose_track.h"

namespace furrow {
namespace {

const std::string kTractor = "Tractors/Tractor2";

Quat Heading(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0));
}

// A drive forward, turning, then out of the tractor, then back in another one.
PoseTrack Drive() {
    PoseTrack track;
    for (int i = 0; i < 4; ++i) {
        track.Add(kTractor, Vec3(1.0f * static_cast<float>(i), 0.3f, -20.0f), Heading(10.0f * static_cast<float>(i)));
    }
    track.AddNone();
    track.Add("Tractors/Tractor0", Vec3(5, 0, 5), Heading(-170));
    track.Add(kTractor, Vec3(6, 0, 5), Heading(170));
    return track;
}

std::vector<std::uint8_t> Bytes(const PoseTrack& track) {
    ByteWriter out;
    track.Write(out);
    return out.Take();
}

PoseTrack Read(const std::vector<std::uint8_t>& bytes) {
    ByteReader in(bytes);
    PoseTrack track = PoseTrack::Read(in);
    EXPECT_TRUE(in.AtEnd());
    return track;
}

TEST(PoseTrack, ReadsBackAsWrittenAndWritesTheSameBytes) {
    const PoseTrack track = Drive();
    const std::vector<std::uint8_t> bytes = Bytes(track);
    EXPECT_EQ(Read(bytes), track);
    EXPECT_EQ(Bytes(Read(bytes)), bytes);
    // Changes take a byte or two each, the first places and rotations three: 7 samples of up to
    // 7 values, two model names.
    EXPECT_LT(bytes.size(), 140u);
}

TEST(PoseTrack, IsFollowedBetweenItsSamplesAndEndsWithThem) {
    const PoseTrack track = Read(Bytes(Drive()));
    const int step = PoseTrack::kStepsPerSample;
    const auto first = track.At(0);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first->model, kTractor);
    EXPECT_NEAR(first->position.z, -20, 0.001);
    // Halfway between the first two samples: halfway there, turned halfway.
    const auto between = track.At(step * 0.5);
    ASSERT_TRUE(between.has_value());
    EXPECT_NEAR(between->position.x, 0.5, 0.001);
    EXPECT_NEAR(glm::degrees(glm::angle(between->rotation)), 5, 0.05);
    // Out of the tractor: no ghost; in another tractor, that one and no blend across the change.
    EXPECT_FALSE(track.At(4 * step).has_value());
    const auto other = track.At(5 * step + 2);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(*other->model, "Tractors/Tractor0");
    EXPECT_NEAR(other->position.x, 5, 0.001);
    // Before the start and after the last sample the run is not on.
    EXPECT_FALSE(track.At(-1).has_value());
    EXPECT_TRUE(track.At(6 * step).has_value());
    EXPECT_FALSE(track.At(6 * step + 1).has_value());
}

TEST(PoseTrack, TurnsTheShortWayAcrossTheBack) {
    PoseTrack track;
    track.Add(kTractor, Vec3(0), Heading(-170));
    track.Add(kTractor, Vec3(0), Heading(170));
    const auto half = Read(Bytes(track)).At(PoseTrack::kStepsPerSample * 0.5);
    ASSERT_TRUE(half.has_value());
    const Vec3 forward = half->rotation * Vec3(0, 0, -1);
    // Straight back (180 degrees), not forward (0).
    EXPECT_NEAR(forward.z, 1, 0.01);
}

struct DamageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* expect;
};

// A track's bytes: the sample count, then per sample its kind, a model's text where it changes, and
// the changes of the place (millimetres) and the rotation (w, x, y, z) as zigzag varints.
const std::vector<DamageCase>& DamageCases() {
    static const std::vector<DamageCase> cases = {
        {"MoreSamplesThanBytes", {0x7f, 0}, "byte 0 (pose count): 127 poses in 1 bytes"},
        {"UnknownKind", {1, 9}, "byte 1 (pose kind): unknown pose 9"},
        {"PoseBeforeAnyModel", {1, 1, 0, 0, 0, 0, 0, 0, 0}, "byte 1 (pose kind): a pose before any model"},
        {"EmptyModel", {1, 2, 0}, "byte 2 (pose model): \"\" is no change of model"},
        {"SameModelAgain",
         {2, 2, 1, 'A', 0, 0, 0, 0x80, 0x80, 0x02, 0, 0, 0, 2, 1, 'A'},
         "byte 14 (pose model): \"A\" is no change of model"},
        {"FarAway", {1, 2, 1, 'A', 0xfe, 0xff, 0xff, 0xff, 0x0f}, "byte 4 (pose place): a pose beyond"},
        {"NoRotation", {1, 2, 1, 'A', 0, 0, 0, 0, 0, 0, 0}, "byte 7 (pose rotation): not a rotation"},
        {"CutShort", {1, 2, 1, 'A', 0, 0}, "byte 6 (pose place): the file ends inside this number"},
    };
    return cases;
}

class DamagedPoseTrack : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedPoseTrack, IsRefusedWithTheByteAndTheField) {
    ByteReader in(GetParam().bytes);
    try {
        PoseTrack::Read(in);
        ADD_FAILURE() << "read without complaint";
    } catch (const ReplayFormatError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().expect), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, DamagedPoseTrack, ::testing::ValuesIn(DamageCases()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace furrow
