// The runtime: the generator's exact sequence, the clock, record
// allocation with its counted failure, and exit.
#include <gtest/gtest.h>

#include <cstdint>

#include "pc/clock.h"
#include "pc/runtime.h"
#include "pc/timer.h"
#include "tests/support/emulated_pc.h"

namespace korvane {
namespace {

using testing::EmulatedPc;

// Checks the C-style runtime calls against an EmulatedPc that each test builds before making them,
// since the calls themselves take no PC argument. Options filled in before construction choose the
// start time, a frozen clock and the allocation that fails; run() executes a whole program body
// and hands back its exit status.
TEST(Generator, KnownSequenceFromSeedOneAndFromPowerOn) {
    const int from_one[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    EmulatedPc pc;
    for (int expected : from_one) EXPECT_EQ(rand(), expected);  // power-on seed is 1
    srand(1);
    for (int expected : from_one) EXPECT_EQ(rand(), expected);
    srand(12345);
    const int first = rand();
    srand(12345);
    EXPECT_EQ(rand(), first);
    // Unsigned arithmetic wraps at 32 bits: the new state is 3554416254, its upper half is 54236,
    // and modulo 32768 leaves 21468.
    EXPECT_EQ(first, static_cast<int>(((12345u * 1103515245u + 12345u) >> 16) % 32768u));
}

TEST(Generator, StaysInRangeOverManyDraws) {
    EmulatedPc pc;
    srand(0xFFFF);
    for (int i = 0; i < 5000; ++i) {
        const int r = rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

TEST(Clock, EpochAndVirtualSeconds) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "running");
        EmulatedPc::Options o;
        o.epoch = 1000000;
        o.frozen_time = frozen;
        EmulatedPc pc(o);
        EXPECT_EQ(time(nullptr), 1000000);
        delay(2999);
        long stored = 0;
        // 2999 ms is two whole seconds with the rest dropped, so the running clock reads 1000002,
        // while the frozen one stays at its epoch.
        EXPECT_EQ(time(&stored), frozen ? 1000000 : 1000002);
        EXPECT_EQ(stored, frozen ? 1000000 : 1000002);
    }
}

struct Record {
    std::int16_t a[300];
};

TEST(Allocation, ZeroFilledAndOnlyTheCountedOneFails) {
    EmulatedPc::Options o;
    o.fail_alloc = 3;
    EmulatedPc pc(o);
    Record* got[5];
    // All five are requested before any is freed. The count starts at one, so fail_alloc 3 hits
    // got[2] and the two later requests succeed again.
    for (Record*& r : got) r = allocrecord<Record>();
    for (int i = 0; i < 5; ++i) {
        if (i == 2) {
            EXPECT_EQ(got[i], nullptr);
            continue;
        }
        ASSERT_NE(got[i], nullptr) << i;
        for (std::int16_t v : got[i]->a) ASSERT_EQ(v, 0);
        freerecord(got[i]);
    }
}

TEST(Allocation, ExhaustedMemoryGivesNullNotAnException) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer aborts on impossible allocations instead of failing them";
#endif
    EmulatedPc pc;
    void* huge = nullptr;
    // A throw would leave huge null as well, so the null check alone could not tell the two
    // outcomes apart.
    EXPECT_NO_THROW(huge = allocate_record_memory(static_cast<std::size_t>(1) << 62));
    EXPECT_EQ(huge, nullptr);
}

TEST(Exit, EndsTheProgramWithItsStatusAndClosesTheDisplay) {
    EmulatedPc pc;
    bool after = false;
    EXPECT_EQ(pc.run([&] {
        delay(7);
        exit(3);
        after = true;
    }),
              3);
    EXPECT_FALSE(after);
    EXPECT_EQ(pc.trace(), std::vector<std::string>{"7 exit 3"});
    // A body that returns without calling exit() gives -1, here on a PC that has already run one
    // program to its exit.
    EXPECT_EQ(pc.run([] {}), -1);
}

}  // namespace
}  // namespace korvane
