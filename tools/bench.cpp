// The bench: the computer plays itself at every pairing of levels on an
// emulated PC over an in-process headless host with the clock frozen, and
// reports the decisions made, the time per decision at each level and a
// signature of every move played (which the tests hold fixed).
//
// Every game is played twice: on the graphics screen as in play, and again
// with the screen back in text mode, where the drawing operations do
// nothing. The moves are the same (the signature says so); the second
// time is the decision alone, the difference what drawing it costs.
//
//   bench [--quick]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "control/startup.h"
#include "harness/selfplay.h"
#include "headless/headless_host.h"
#include "machine/machine.h"
#include "pc/graphics.h"
#include "pc/runtime.h"

namespace {

using korvane::int16;
using clock_type = std::chrono::steady_clock;

struct LevelStats {
    long decisions = 0;
    double micros = 0;
};

struct PlayedSet {
    LevelStats levels[5];
    std::uint32_t signature = korvane::harness::fnv1a_basis;
    long total = 0;
};

// Plays the whole set, drawn or not, into `out`; false when a game ended
// the program. Only the drawn pass lists the games.
bool play_bench_set(bool quick, bool drawn, PlayedSet& out) {
    clock_type::time_point started;
    for (const korvane::harness::BenchGame& game : korvane::harness::bench_games(quick)) {
        korvane::headless::HeadlessOptions options;
        options.epoch = game.epoch;
        options.frozen_time = true;
        korvane::headless::HeadlessHost host(options);
        korvane::pc::MachineConfig config;
        config.echo = false;
        korvane::pc::power_on(host, config);

        korvane::opengraphics();
        if (!drawn) korvane::restorecrtmode();

        auto* mainboard = korvane::allocrecord<korvane::circarray>();
        auto* oldboard = korvane::allocrecord<korvane::circarray>();
        korvane::harness::DecisionHooks hooks;
        hooks.before = [&](int16) { started = clock_type::now(); };
        hooks.after = [&](int16 level, int16 cell) {
            const auto spent =
                std::chrono::duration<double, std::micro>(clock_type::now() - started);
            out.levels[level].decisions += 1;
            out.levels[level].micros += spent.count();
            out.signature = korvane::harness::fnv1a(out.signature, cell);
        };
        long decisions = 0;
        try {
            decisions = korvane::harness::play_self_game(mainboard, oldboard, game.level1,
                                                         game.level2, hooks);
        } catch (const korvane::pc::ProgramExit& exit) {
            std::fprintf(stderr, "game at levels %d x %d ended the program with status %d\n",
                         game.level1, game.level2, exit.status);
            return false;
        }
        // Games are told apart in the signature by a mark no cell can carry.
        out.signature = korvane::harness::fnv1a(out.signature, -1);
        out.total += decisions;
        if (drawn) {
            std::printf("  epoch %5lld  %d x %d  %3ld decisions  %2d : %2d\n",
                        static_cast<long long>(game.epoch), game.level1, game.level2, decisions,
                        mainboard->pf1c, mainboard->pf2c);
        }

        korvane::freerecord(mainboard);
        korvane::freerecord(oldboard);
        korvane::pc::power_off();
    }
    return true;
}

double per_decision(const LevelStats& s) {
    return s.decisions ? s.micros / static_cast<double>(s.decisions) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    bool quick = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0) {
            quick = true;
        } else {
            std::fprintf(stderr, "usage: bench [--quick]\n");
            return 2;
        }
    }

    std::printf("games: levels first side x second side, final circles\n");
    PlayedSet drawn;
    PlayedSet undrawn;
    if (!play_bench_set(quick, true, drawn) || !play_bench_set(quick, false, undrawn)) return 1;
    if (undrawn.signature != drawn.signature) {
        std::fprintf(stderr, "the games played without drawing went otherwise (%08x)\n",
                     undrawn.signature);
        return 1;
    }

    std::printf("decisions: %ld\n", drawn.total);
    for (int level = 1; level <= 4; ++level) {
        const double all = per_decision(drawn.levels[level]);
        const double deciding = per_decision(undrawn.levels[level]);
        std::printf(
            "level %d: %ld decisions, %.1f us per decision = %.1f deciding + %.1f drawing\n", level,
            drawn.levels[level].decisions, all, deciding, all - deciding);
    }
    std::printf("signature: %08x\n", drawn.signature);
    return 0;
}
