// The self-play harness: the computer playing both sides of whole games,
// for the bench and the test that guards its play. It drives the game from
// outside through the same game operations the command loop uses, with a
// hook around every decision.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/records.h"

namespace korvane::harness {

// Called before and after every decision with the level it is made at; the
// second call also gets the cell played, 0 for a pass.
struct DecisionHooks {
    std::function<void(int16 level)> before;
    std::function<void(int16 level, int16 cell)> after;
};

// Sets up a game as start-up does (owner codes, defaults, the board built and
// counted) and plays it to its end, the first side at `level1` and the second
// at `level2`. Graphics must be open. Returns the number of decisions.
long play_self_game(circarray* mainboard, circarray* oldboard, int16 level1, int16 level2,
                    const DecisionHooks& hooks);

// One game of the bench's fixed set: the calendar second the clock stands
// still at (and so the seed of every reseed), and the two sides' levels.
struct BenchGame {
    std::int64_t epoch;
    int16 level1;
    int16 level2;
};

// Every pairing of levels 1..4 against 1..4, from each of three epochs; the
// quick set uses the first epoch only.
std::vector<BenchGame> bench_games(bool quick);

// One step of the 32-bit FNV-1a hash over the two bytes of `value`.
std::uint32_t fnv1a(std::uint32_t hash, int16 value);
constexpr std::uint32_t fnv1a_basis = 2166136261u;

}  // namespace korvane::harness
