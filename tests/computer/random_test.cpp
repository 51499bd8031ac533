// The random helpers: the range of random(n), its arithmetic on large n, and
// reseeding from the clock's seconds.
#include <gtest/gtest.h>

#include <vector>

#include "computer/random.h"
#include "pc/clock.h"
#include "tests/support/emulated_pc.h"

namespace korvane {
namespace {

using testing::EmulatedPc;

std::vector<int16> draws(int16 n, int count) {
    std::vector<int16> out;
    for (int k = 0; k < count; ++k) out.push_back(random(n));
    return out;
}

TEST(Random, StaysBelowNAndReachesBothEnds) {
    EmulatedPc pc;
    srand(7);
    for (int16 n : std::initializer_list<int16>{1, 2, 5, 20}) {
        SCOPED_TRACE(n);
        bool zero = false;
        bool top = false;
        for (int k = 0; k < 2000; ++k) {
            const int16 v = random(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            zero |= v == 0;
            top |= v == n - 1;
        }
        EXPECT_TRUE(zero);
        EXPECT_TRUE(top);
    }
    for (int k = 0; k < 2000; ++k) {
        const int v = random(20) - 10;
        ASSERT_GE(v, -10);
        ASSERT_LE(v, 9);
    }
}

// The product of the generator's value and n needs 32 bits: in 16 bits a
// large n would wrap into negative numbers.
TEST(Random, ScalesTheGeneratorsValueInThirtyTwoBits) {
    EmulatedPc pc;
    srand(12345);
    std::vector<int> raw;
    for (int k = 0; k < 200; ++k) raw.push_back(rand());
    srand(12345);
    for (int r : raw) {
        const int16 v = random(30000);
        EXPECT_EQ(v, r * 30000 / 32768) << "generator value " << r;
    }
}

TEST(Random, RandomizeSeedsWithTheLowSixteenBitsOfTheSeconds) {
    EmulatedPc::Options options;
    options.epoch = 0x5A5A7;
    EmulatedPc pc(options);
    ASSERT_EQ(time(nullptr) & 0xFFFF, 0xA5A7);

    randomize();
    const std::vector<int16> first = draws(100, 50);
    srand(0xA5A7);
    EXPECT_EQ(draws(100, 50), first);

    // A second reseed within the same second repeats the same sequence.
    randomize();
    EXPECT_EQ(draws(100, 50), first);
}

}  // namespace
}  // namespace korvane
