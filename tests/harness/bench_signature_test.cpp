// The bench's fixed self-play games, replayed without timing: the signature
// of every move played must stay as recorded, so that any change to the
// computer's play shows up here and is made on purpose (then record the new
// signature that `bench` prints).
#include <gtest/gtest.h>

#include "harness/selfplay.h"
#include "pc/runtime.h"
#include "tests/support/emulated_pc.h"

namespace korvane::harness {
namespace {

using testing::EmulatedPc;

constexpr std::uint32_t recorded_signature = 0x2f0d843fu;
constexpr long recorded_decisions = 3832;

TEST(BenchSignature, SelfPlayGamesPlayAsRecorded) {
    std::uint32_t signature = fnv1a_basis;
    long total = 0;
    for (const BenchGame& game : bench_games(false)) {
        SCOPED_TRACE(::testing::Message() << "epoch " << game.epoch << ", levels " << game.level1
                                          << " x " << game.level2);
        EmulatedPc::Options options;
        options.epoch = game.epoch;
        EmulatedPc pc(options);
        circarray mainboard{};
        circarray oldboard{};
        DecisionHooks hooks;
        hooks.after = [&](int16, int16 cell) { signature = fnv1a(signature, cell); };
        long decisions = 0;
        ASSERT_EQ(pc.run([&] {
            decisions = play_self_game(&mainboard, &oldboard, game.level1, game.level2, hooks);
        }),
                  -1);
        signature = fnv1a(signature, -1);
        total += decisions;

        // Every game ran to one of the three ends.
        const bool full = mainboard.pf1c + mainboard.pf2c == mainboard.ncircs;
        const bool wiped = mainboard.pf1c == 0 || mainboard.pf2c == 0;
        EXPECT_TRUE(full || wiped || mainboard.npasses >= 2);
    }
    EXPECT_EQ(total, recorded_decisions);
    EXPECT_EQ(signature, recorded_signature) << std::hex << "signature now " << signature;
}

}  // namespace
}  // namespace korvane::harness
