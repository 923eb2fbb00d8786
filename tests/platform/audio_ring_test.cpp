#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "platform/audio/spsc_ring.h"

namespace furrow {
namespace {

// The hand-off between the frame loop and the audio thread: everything pushed arrives once, in
// order, while both sides run at once and the ring fills and drains many times over.
TEST(SpscRing, TwoThreadsHandOverEveryValueInOrder) {
    SpscRing<std::uint32_t, 64> ring;
    constexpr std::uint32_t kCount = 200000;
    std::thread producer([&] {
        for (std::uint32_t value = 1; value <= kCount;) {
            if (ring.Push(value)) {
                ++value;
            }
        }
    });
    std::uint32_t expected = 1;
    std::uint32_t value = 0;
    bool inOrder = true;
    while (expected <= kCount) {
        if (ring.Pop(value)) {
            inOrder = inOrder && value == expected;
            ++expected;
        }
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_FALSE(ring.Pop(value));
}

TEST(SpscRing, FullAndEmptyAreRefusedNotOverwritten) {
    SpscRing<int, 4> ring;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ring.Push(i));
    }
    EXPECT_FALSE(ring.Push(99));
    int value = -1;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(ring.Pop(value));
        EXPECT_EQ(value, i);
    }
    EXPECT_FALSE(ring.Pop(value));
}

}  // namespace
}  // namespace furrow
