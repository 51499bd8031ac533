// The latency probe (run by tools/latency.sh under a private Xvfb): starts
// the game's real window and measures it from outside, as a player would
// see it. Start-up: from launch to the board in the window, less the game's
// own two seconds of start-up dots. Footprint: resident memory and threads
// after a spell of idling. Key to screen: an XTest key press that moves the
// cursor, then the window's pixels read again and again until they change.
//
//   latency_probe [--moves=N] [--idle=SECONDS] [--launches=N] [--fullscreen]
//                 [--size=WxH] [--gap-ms=MIN-MAX] [--poll-us=N] -- KORVANE [ARGUMENTS...]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tools/latency/board_points.h"
#include "tools/latency/process.h"
#include "tools/latency/stats.h"
#include "tools/latency/x_display.h"

namespace {

using namespace latency;
using clock_type = std::chrono::steady_clock;

// The game shows four dots, each between two pauses of 250 ms, before it
// starts graphics.
constexpr double dots_ms = 2000;

struct Options {
    int moves = 200;
    int idle_s = 10;
    int launches = 5;
    double poll_ms = 0.25;   // between two reads of the window
    double gap_min_ms = 40;  // between two moves, at random
    double gap_max_ms = 120;
    bool fullscreen = false;
    int width = 0;  // --size
    int height = 0;
    std::vector<std::string> command;
};

double ms_since(clock_type::time_point start) {
    return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

void sleep_ms(double ms) {
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "latency: %s\n", message.c_str());
    std::exit(1);
}

bool parse(int argc, char** argv, Options& o) {
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const char* a = argv[i];
        if (std::strncmp(a, "--moves=", 8) == 0) {
            o.moves = std::atoi(a + 8);
        } else if (std::strncmp(a, "--idle=", 7) == 0) {
            o.idle_s = std::atoi(a + 7);
        } else if (std::strncmp(a, "--launches=", 11) == 0) {
            o.launches = std::atoi(a + 11);
        } else if (std::strncmp(a, "--poll-us=", 10) == 0) {
            o.poll_ms = std::atof(a + 10) / 1000;
        } else if (std::strncmp(a, "--gap-ms=", 9) == 0) {
            if (std::sscanf(a + 9, "%lf-%lf", &o.gap_min_ms, &o.gap_max_ms) != 2) return false;
        } else if (std::strcmp(a, "--fullscreen") == 0) {
            o.fullscreen = true;
        } else if (std::strncmp(a, "--size=", 7) == 0) {
            if (std::sscanf(a + 7, "%dx%d", &o.width, &o.height) != 2) return false;
        } else {
            return false;
        }
    }
    for (++i; i < argc; ++i) o.command.emplace_back(argv[i]);
    return !o.command.empty() && o.moves >= 1 && o.idle_s >= 0 && o.launches >= 1;
}

// Polls `ready` about every `step_ms` until it holds; false after `limit_ms`.
template <typename Ready>
bool wait_for(double limit_ms, double step_ms, Ready ready) {
    auto start = clock_type::now();
    while (!ready()) {
        if (ms_since(start) > limit_ms) return false;
        if (step_ms > 0) sleep_ms(step_ms);
    }
    return true;
}

bool cursor_on_cell_1(const XDisplay& x, Window window) {
    int w = 0;
    int h = 0;
    if (!x.size(window, w, h)) return false;
    Box dot;
    to_window(w, h, cell1_x, cells_y, dot.x, dot.y);
    dot.w = dot.h = 1;
    Grabber grabber(x, window, dot);
    std::vector<std::uint32_t> pixel;
    return grabber.grab(pixel) && pixel[0] == cursor_rgb;
}

struct Launched {
    pid_t pid = -1;
    Window window = 0;
    double window_ms = 0;  // from launch until the window was there
    double board_ms = 0;   // until it showed the board
};

Launched start_game(const XDisplay& x, const Options& o) {
    Launched run;
    auto start = clock_type::now();
    run.pid = launch(o.command);
    if (run.pid < 0) die("cannot start " + o.command[0]);
    // The window is looked up again until it shows the board: SDL may make
    // and drop a window of that name on its way.
    bool shown = wait_for(30000, 0.2, [&] {
        Window window = x.find("KORVANE");
        if (window && !run.window) run.window_ms = ms_since(start);
        run.window = window;
        return window && cursor_on_cell_1(x, window);
    });
    if (!shown)
        die(run.window ? "the window did not show the board within 30 s"
                       : "no window titled KORVANE within 30 s");
    run.board_ms = ms_since(start);
    return run;
}

void quit_game(const XDisplay& x, Launched& run) {
    x.focus(run.window);
    x.key("q", true);
    x.key("q", false);
    x.sync();
    if (finish(run.pid, 10) != 0) std::fprintf(stderr, "latency: the game did not quit cleanly\n");
    // The server closes the window once it sees the connection gone.
    if (!wait_for(5000, 1, [&] { return x.find("KORVANE") == 0; }))
        die("the window outlived its process");
}

// Fullscreen (Alt+Enter) or a given window size, and the board shown in it.
void set_window_size(const XDisplay& x, const Launched& run, const Options& o) {
    int want_w = o.width;
    int want_h = o.height;
    if (o.fullscreen) {
        x.focus(run.window);
        x.key("Alt_L", true);
        x.key("Return", true);
        x.key("Return", false);
        x.key("Alt_L", false);
        want_w = x.screen_width();
        want_h = x.screen_height();
    } else if (want_w > 0) {
        x.resize(run.window, want_w, want_h);
    } else {
        return;
    }
    int w = 0;
    int h = 0;
    if (!wait_for(5000, 5, [&] { return x.size(run.window, w, h) && w == want_w && h == want_h; }))
        die("the window did not become " + std::to_string(want_w) + "x" + std::to_string(want_h) +
            " (it is " + std::to_string(w) + "x" + std::to_string(h) + ")");
    // The window moved under the pointer, which the cursor follows: back to cell 1.
    int px = 0;
    int py = 0;
    to_window(w, h, park_x, park_y, px, py);
    x.move_pointer(run.window, px, py);
    if (!wait_for(5000, 5, [&] { return cursor_on_cell_1(x, run.window); }))
        die("the resized window does not show the board");
}

void report_startup(std::vector<double> board_ms, std::vector<double> window_ms) {
    std::vector<double> beyond;
    for (double ms : board_ms) beyond.push_back(ms - dots_ms);
    std::printf(
        "start-up: the board in the window %.0f ms after launch (window mapped at %.0f ms), %.0f "
        "ms beyond the %.0f ms of dots; median of %zu launches, worst %.0f ms (goal: < 100 ms)\n",
        percentile(board_ms, 50), percentile(window_ms, 50), percentile(beyond, 50), dots_ms,
        beyond.size(), percentile(beyond, 100));
}

void report_footprint(const Launched& run, int idle_s) {
    double cpu_before = cpu_seconds(run.pid);
    auto start = clock_type::now();
    sleep_ms(idle_s * 1000.0);
    double cpu = cpu_seconds(run.pid) - cpu_before;
    double wall = ms_since(start) / 1000;
    Footprint f = footprint(run.pid);
    if (!f.ok) die("cannot read the game's /proc status");
    std::printf(
        "after %d s idle: %.1f MB resident (peak %.1f MB), %ld threads, %.2f %% of one core "
        "(goals: <= 40 MB, <= 4 threads)\n",
        idle_s, static_cast<double>(f.rss_kb) / 1024, static_cast<double>(f.peak_kb) / 1024,
        f.threads, wall > 0 ? 100 * cpu / wall : 0.0);
}

// Moves the cursor between cells 1 and 2 and times each move from the key
// press to the first change of the window's pixels.
void measure_moves(const XDisplay& x, const Launched& run, const Options& o) {
    int w = 0;
    int h = 0;
    x.size(run.window, w, h);
    Grabber grabber(x, run.window, to_window(w, h, cells_1_2));
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> now;
    std::vector<double> samples;
    // Pauses between moves are random, so that the keys do not fall in step
    // with any schedule of the game's.
    std::mt19937 random(14);
    std::uniform_real_distribution<double> gap_ms(o.gap_min_ms, o.gap_max_ms);
    int missed = 0;
    for (int i = 0; i < o.moves; ++i) {
        const char* key = i % 2 == 0 ? "h" : "f";
        if (!grabber.grab(before)) die("cannot read the window's pixels");
        auto start = clock_type::now();
        x.key(key, true);
        bool changed =
            wait_for(1000, o.poll_ms, [&] { return grabber.grab(now) && now != before; });
        double ms = ms_since(start);
        x.key(key, false);
        if (changed) {
            samples.push_back(ms);
        } else {
            ++missed;
        }
        sleep_ms(gap_ms(random));
    }
    std::printf(
        "key to screen, %zu cursor moves %.0f to %.0f ms apart (%s): median %.2f ms, p90 %.2f ms, "
        "p99 %.2f ms, "
        "worst %.2f ms, best %.2f ms (goals: median <= 8 ms, p99 <= 16.7 ms)%s\n",
        samples.size(), o.gap_min_ms, o.gap_max_ms,
        grabber.shared() ? "XShmGetImage polling" : "XGetImage polling", percentile(samples, 50),
        percentile(samples, 90), percentile(samples, 99), percentile(samples, 100),
        percentile(samples, 0.001),
        missed ? (", " + std::to_string(missed) + " moves never showed").c_str() : "");
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: latency_probe [--moves=N] [--idle=SECONDS] [--launches=N] "
                     "[--fullscreen] [--size=WxH] [--gap-ms=MIN-MAX] [--poll-us=N] -- KORVANE "
                     "[ARGUMENTS...]\n");
        return 2;
    }
    XDisplay x;
    if (!x.ok()) die("cannot open the X display (DISPLAY is not set?)");

    std::vector<double> board_ms;
    std::vector<double> window_ms;
    Launched run;
    for (int i = 0; i < o.launches; ++i) {
        run = start_game(x, o);
        board_ms.push_back(run.board_ms);
        window_ms.push_back(run.window_ms);
        if (i + 1 < o.launches) quit_game(x, run);
    }
    report_startup(board_ms, window_ms);

    set_window_size(x, run, o);
    int w = 0;
    int h = 0;
    x.size(run.window, w, h);
    std::printf("window: %dx%d on a %dx%d screen\n", w, h, x.screen_width(), x.screen_height());
    // The cursor follows the pointer: park it over cell 1, where the cursor is.
    int px = 0;
    int py = 0;
    to_window(w, h, park_x, park_y, px, py);
    x.move_pointer(run.window, px, py);
    x.focus(run.window);

    report_footprint(run, o.idle_s);
    measure_moves(x, run, o);
    quit_game(x, run);
    return 0;
}
