// What resuming a game costs beyond a normal start: a whole game's journal
// replayed at full speed and handed over, as --resume does before the live
// host answers (the window or the terminal has opened as it always does).
// The journal is made here, by the recorder over a headless run: the player
// thinks a hundred times for a minute at the board, as the live hosts' idle
// pacing counts a minute (162 polls, 162 ms of the virtual clock), pressing
// the sound key twice after each; then the first move, and the computer
// plays both sides to the last move, the sound key pressed twice a move
// all along, so that the journal runs to the game's end. The live host ends
// the run at its first poll, so the time is the replay and the handover.
//
//   resume_bench [RUNS]
//   resume_bench --journal    prints the journal (the page's benchmark
//                             resumes it)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "machine/machine.h"
#include "record/catch_up.h"
#include "record/recorder.h"
#include "record/script.h"

namespace {

namespace fs = std::filesystem;
using namespace korvane;
using clock_type = std::chrono::steady_clock;

int game() {
    return korvane::main();
}

// The live host of the benchmark: the run ends at its first poll.
class EndAtOnce final : public host::Host {
  public:
    bool open_display() override { return true; }
    void close_display() override {}
    void present(const host::Screen&) override {}
    bool poll(host::InputEvent& event) override {
        event = host::InputEvent::end_of_run(0);
        return true;
    }
    void wait(int) override {}
    void idle() override {}
    void tone_on(int) override {}
    void tone_off() override {}
    void show_pointer(bool) override {}
    std::uint64_t millis() override { return 0; }
    std::int64_t seconds() override { return 1700000000; }
};

pc::MachineConfig quiet() {
    pc::MachineConfig config;
    config.echo = false;
    return config;
}

// The journal of a headless run of `script`, as the window's recorder
// writes it.
std::string journal_of(const std::string& script) {
    const fs::path path = fs::temp_directory_path() / "korvane-resume-bench.journal";
    recording::ScriptResult s = recording::parse_script(script, "bench");
    headless::HeadlessOptions h;
    h.script = std::move(s.events);
    h.epoch = 1700000000;
    headless::HeadlessHost run(std::move(h));
    {
        recording::RecordingSettings settings;
        settings.made_by = "resume_bench";
        recording::Recorder recorder(run, "", settings);
        recorder.journal_to(path.string(), false);
        pc::power_on(recorder, quiet());
        pc::run_program(game);
        pc::power_off();
    }
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    fs::remove(path);
    return text.str();
}

struct Resumed {
    double ms = 0;
    long moves = 0;
};

Resumed resume(const recording::ScriptResult& journal) {
    headless::HeadlessOptions h;
    h.script = journal.events;
    h.calendar = journal.calendar;
    headless::HeadlessHost replayed(std::move(h));
    EndAtOnce live;
    clock_type::time_point handed_over{};
    recording::CatchUp catch_up(replayed, journal, live, [&](const recording::Continuation&) {
        handed_over = clock_type::now();
    });
    long moves = 0;
    // The score display is drawn after every move: a pair of lines each.
    class Counter final : public host::Forwarding {
      public:
        Counter(host::Host& inner, long& n) : Forwarding(inner), n_(n) {}
        void trace(std::string_view event) override {
            if (event.rfind("outtext", 0) == 0 && event.find(" 3 \"") != std::string_view::npos)
                ++n_;
            Forwarding::trace(event);
        }

      private:
        long& n_;
    } counter(catch_up, moves);
    const clock_type::time_point start = clock_type::now();
    pc::power_on(counter, quiet());
    pc::run_program(game);
    pc::power_off();
    if (!catch_up.caught_up()) {
        std::fprintf(stderr, "resume_bench: the journal did not replay to its end\n");
        std::exit(1);
    }
    return {std::chrono::duration<double, std::milli>(handed_over - start).count(), moves / 2 - 1};
}

void report(const char* what, const std::string& text, int runs) {
    const recording::ScriptResult journal = recording::parse_script(text, "journal");
    if (!journal.ok()) {
        std::fprintf(stderr, "resume_bench: %s\n", journal.error.c_str());
        std::exit(1);
    }
    std::vector<double> ms;
    long moves = 0;
    for (int i = 0; i < runs; ++i) {
        const Resumed r = resume(journal);
        ms.push_back(r.ms);
        moves = r.moves;
    }
    std::sort(ms.begin(), ms.end());
    std::uint64_t virtual_ms = 0;
    for (const recording::ScriptEvent& e : journal.events) virtual_ms = std::max(virtual_ms, e.due);
    std::printf(
        "%s: %ld moves, %.1f s of play, journal %zu bytes; replay and handover: "
        "median %.2f ms, at most %.2f ms (%d runs)\n",
        what, moves, static_cast<double>(virtual_ms) / 1000, text.size(), ms[ms.size() / 2],
        ms.back(), runs);
}

}  // namespace

int main(int argc, char** argv) {
    const bool print = argc > 1 && std::string_view(argv[1]) == "--journal";
    const int runs = argc > 1 && !print ? std::max(1, std::atoi(argv[1])) : 20;
    std::string script = "wait 2100\n";
    for (int i = 0; i < 100; ++i) script += "wait 162\nkey s\nwait 1\nkey s\n";
    // Seven steps right from cell 1, a placement; then the demo.
    script += "text hhhhhhh\nwait 500\nkey g\nwait 2000\nkey +\n";
    for (int i = 0; i < 90; ++i) script += "wait 499\nkey s\nwait 1\nkey s\n";
    const std::string journal = journal_of(script);
    if (print) {
        std::fputs(journal.c_str(), stdout);
        return 0;
    }
    report("a whole game with 100 minutes of thought", journal, runs);
    return 0;
}
