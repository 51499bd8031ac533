// The bench: the computer plays itself at every pairing of levels on an
// emulated PC over an in-process headless host with the clock frozen, and
// reports the decisions made, the time per decision at each level and a
// signature of every move played (which the tests hold fixed).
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
#include "pc/runtime.h"

namespace {

using korvane::int16;
using clock_type = std::chrono::steady_clock;

struct levelstats {
    long decisions = 0;
    double micros = 0;
};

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

    levelstats levels[5];
    std::uint32_t signature = korvane::harness::fnv1a_basis;
    long total = 0;
    clock_type::time_point started;

    std::printf("games: levels first side x second side, final circles\n");
    for (const korvane::harness::benchgame& game : korvane::harness::benchgames(quick)) {
        korvane::headless::HeadlessOptions options;
        options.epoch = game.epoch;
        options.frozen_time = true;
        korvane::headless::HeadlessHost host(options);
        korvane::pc::MachineConfig config;
        config.echo = false;
        korvane::pc::power_on(host, config);

        korvane::opengraphics();

        auto* mainboard = korvane::allocrecord<korvane::circarray>();
        auto* oldboard = korvane::allocrecord<korvane::circarray>();
        korvane::harness::selfplayhooks hooks;
        hooks.before = [&](int16) { started = clock_type::now(); };
        hooks.after = [&](int16 level, int16 cell) {
            const auto spent =
                std::chrono::duration<double, std::micro>(clock_type::now() - started);
            levels[level].decisions += 1;
            levels[level].micros += spent.count();
            signature = korvane::harness::fnv1a(signature, cell);
        };
        long decisions = 0;
        try {
            decisions = korvane::harness::playselfgame(mainboard, oldboard, game.level1,
                                                       game.level2, hooks);
        } catch (const korvane::pc::ProgramExit& exit) {
            std::fprintf(stderr, "game at levels %d x %d ended the program with status %d\n",
                         game.level1, game.level2, exit.status);
            return 1;
        }
        // Games are told apart in the signature by a mark no cell can carry.
        signature = korvane::harness::fnv1a(signature, -1);
        total += decisions;
        std::printf("  epoch %5lld  %d x %d  %3ld decisions  %2d : %2d\n",
                    static_cast<long long>(game.epoch), game.level1, game.level2, decisions,
                    mainboard->pf1c, mainboard->pf2c);

        korvane::freerecord(mainboard);
        korvane::freerecord(oldboard);
        korvane::pc::power_off();
    }

    std::printf("decisions: %ld\n", total);
    for (int level = 1; level <= 4; ++level) {
        const levelstats& s = levels[level];
        std::printf("level %d: %ld decisions, %.1f us per decision\n", level, s.decisions,
                    s.decisions ? s.micros / static_cast<double>(s.decisions) : 0.0);
    }
    std::printf("signature: %08x\n", signature);
    return 0;
}
