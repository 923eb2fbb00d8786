// The eases at fixed points, and the facility's default.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/tween/ease.h"

namespace furrow {
namespace {

// Pins the shape of each listed ease with its values at a quarter, half and three quarters of the
// way. One parameterised test runs once per row, adding the checks that are the same for all rows:
// both ends, and progress beyond them. EaseName labels the rows in test names and failure
// messages. A separate test fixes which ease is the default.
struct EaseCase {
    Ease ease;
    float quarter;
    float half;
    float threeQuarters;

    // Keeps the test names short: the ease alone.
    friend void PrintTo(const EaseCase& c, std::ostream* out) { *out << EaseName(c.ease); }
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, HitsItsCurveAndBothEnds) {
    const EaseCase& c = GetParam();
    EXPECT_FLOAT_EQ(ApplyEase(c.ease, 0.0f), 0.0f) << EaseName(c.ease);
    // The table holds rounded decimals, so the inner points get a tolerance of 1e-4.
    EXPECT_NEAR(ApplyEase(c.ease, 0.25f), c.quarter, 1e-4f) << EaseName(c.ease);
    EXPECT_NEAR(ApplyEase(c.ease, 0.5f), c.half, 1e-4f) << EaseName(c.ease);
    EXPECT_NEAR(ApplyEase(c.ease, 0.75f), c.threeQuarters, 1e-4f) << EaseName(c.ease);
    EXPECT_FLOAT_EQ(ApplyEase(c.ease, 1.0f), 1.0f) << EaseName(c.ease);
    // Progress outside 0..1 is held at the ends.
    EXPECT_FLOAT_EQ(ApplyEase(c.ease, -0.5f), 0.0f) << EaseName(c.ease);
    // Without the hold, InQuad would give 1.5 * 1.5 = 2.25 here.
    EXPECT_FLOAT_EQ(ApplyEase(c.ease, 1.5f), 1.0f) << EaseName(c.ease);
}

// Out eases mirror the In ones: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. InOut eases squeeze
// the In curve into the first half: InOutQuad at 0.25 is half of InQuad at 0.5, 0.125. InOutBack
// breaks this rule, with -0.0997 and not half of -0.0877.
INSTANTIATE_TEST_SUITE_P(Eases, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f, 0.75f},
                                           EaseCase{Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
                                           EaseCase{Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
                                           EaseCase{Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
                                           EaseCase{Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
                                           EaseCase{Ease::OutCubic, 0.578125f, 0.875f, 0.984375f},
                                           EaseCase{Ease::InOutCubic, 0.0625f, 0.5f, 0.9375f},
                                           EaseCase{Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
                                           EaseCase{Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
                                           EaseCase{Ease::InOutSine, 0.1464466f, 0.5f, 0.8535534f},
                                           // The back eases dip below 0 and rise above 1 on the way.
                                           EaseCase{Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
                                           EaseCase{Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
                                           EaseCase{Ease::InOutBack, -0.0996818f, 0.5f, 1.0996818f}),
                         [](const ::testing::TestParamInfo<EaseCase>& info) {
                             // GoogleTest needs these names to be unique and free of spaces and
                             // punctuation.
                             return std::string(EaseName(info.param.ease));
                         });

// Tweens without SetEase follow this curve, so changing it alters their values half-way.
TEST(EaseDefault, IsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace furrow
