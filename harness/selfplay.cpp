// Whole games of the computer against itself: each side moves at its own
// level until the end-of-game test says the game is over.
#include "selfplay.h"

#include "computer/computer.h"
#include "control/startup.h"
#include "rules/gameend.h"
#include "screen/draw.h"

namespace korvane::harness {

long play_self_game(circarray* mainboard, circarray* oldboard, int16 level1, int16 level2,
                    const DecisionHooks& hooks) {
    *mainboard = circarray{};
    setupgame(mainboard);
    drawcircs(mainboard);
    *oldboard = *mainboard;

    long decisions = 0;
    do {
        const int16 level = mainboard->turn == mainboard->pf1 ? level1 : level2;
        mainboard->level = level;
        if (hooks.before) hooks.before(level);
        computermove(mainboard, oldboard);
        // A move clears the pass counter; a pass leaves the cursor alone.
        const int16 cell = mainboard->npasses == 0 ? mainboard->icirc : 0;
        if (hooks.after) hooks.after(level, cell);
        ++decisions;
    } while (checkover(mainboard) == 0);
    return decisions;
}

std::vector<BenchGame> bench_games(bool quick) {
    const std::int64_t epochs[] = {19, 8093, 40507};
    std::vector<BenchGame> games;
    for (std::int64_t epoch : epochs) {
        for (int16 level1 = 1; level1 <= 4; ++level1) {
            for (int16 level2 = 1; level2 <= 4; ++level2) games.push_back({epoch, level1, level2});
        }
        if (quick) break;
    }
    return games;
}

std::uint32_t fnv1a(std::uint32_t hash, int16 value) {
    const auto bits = static_cast<std::uint16_t>(value);
    for (int shift : {0, 8}) {
        hash ^= (bits >> shift) & 0xFFu;
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace korvane::harness
