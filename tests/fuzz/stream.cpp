// Drawing random input streams. Each stream has a style that weights the
// events: the keyboard player (the game's own keys, so that circles really
// get placed and games get played), the mouse player (pointer moves and
// clicks), the demo watcher (the demo key among the rest) and chaos (every
// key and scan code alike). Every style mixes in all kinds of event.
#include "tests/fuzz/stream.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <string_view>

namespace korvane::fuzz {
namespace {

std::string format(const char* pattern, long long value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The keys the game acts on, the quit keys apart.
constexpr std::string_view moves = "tTyYfFhHvVbB";
constexpr std::string_view commands = "gGpP<+=?/1234sS";

enum class Style { keyboard, mouse, demo, chaos };

// Weights of the kinds of event, per style.
enum Kind { game_key, any_key, text, scan, pointer, button, pause, kinds };
constexpr std::array<std::array<int, kinds>, 4> weights = {{
    //  game any text scan ptr  btn  wait
    {{50, 4, 4, 4, 6, 3, 30}},     // keyboard
    {{12, 3, 1, 3, 40, 25, 30}},   // mouse
    {{30, 6, 3, 6, 15, 10, 30}},   // demo
    {{10, 35, 3, 25, 10, 8, 20}},  // chaos
}};

Kind pick_kind(Rng& rng, Style style) {
    const std::array<int, kinds>& w = weights[static_cast<int>(style)];
    int total = 0;
    for (int x : w) total += x;
    long long roll = rng.between(0, total - 1);
    for (int k = 0; k < kinds; ++k) {
        roll -= w[k];
        if (roll < 0) return static_cast<Kind>(k);
    }
    return pause;
}

// The quit keys by code, among them PgDn's scan code 81 ("Q"), would end
// most runs early; nine times in ten they become a move instead.
long long rarely_quit(Rng& rng, long long code) {
    if ((code == 'q' || code == 'Q') && !rng.one_in(10)) return 'h';
    return code;
}

char game_char(Rng& rng, Style style) {
    // Quitting ends the run, so it stays rare.
    if (rng.one_in(1500)) return rng.one_in(2) ? 'q' : 'Q';
    // The placement key often, so that the keyboard player places circles.
    if (rng.one_in(3)) return rng.one_in(4) ? 'G' : 'g';
    if (rng.one_in(2)) return moves[rng.below(moves.size())];
    char c = commands[rng.below(commands.size())];
    // Outside the demo style the demo keys mostly become a move.
    if ((c == '+' || c == '=') && style != Style::demo && !rng.one_in(8)) c = 'h';
    return c;
}

std::string key_line(Rng& rng, Style style) {
    const char c = game_char(rng, style);
    // The same key by its character or by its code.
    if (rng.one_in(4)) return format("key %lld", static_cast<unsigned char>(c));
    return std::string("key ") + c;
}

std::string any_key_line(Rng& rng) {
    const long long code = rarely_quit(rng, rng.between(1, 255));
    if (code > ' ' && code < 127 && rng.one_in(3)) {
        return std::string("key ") + static_cast<char>(code);
    }
    return format(rng.one_in(2) ? "key 0x%02llX" : "key 0x%02llx", code);
}

std::string text_line(Rng& rng, Style style) {
    std::string line = "text ";
    const long long n = rng.between(1, 8);
    for (long long i = 0; i < n; ++i) line += game_char(rng, style);
    return line;
}

std::string scan_line(Rng& rng) {
    // The keys a player would press: arrows, Home, End, PgUp, PgDn, Ins,
    // Del and the function keys; otherwise any code at all.
    static constexpr std::array<int, 18> common = {72, 75, 77, 80, 71, 73, 79, 81, 82,
                                                   83, 59, 60, 61, 62, 63, 64, 65, 68};
    const long long code =
        rarely_quit(rng, rng.one_in(2) ? common[rng.below(common.size())] : rng.between(1, 255));
    return format(rng.one_in(3) ? "scan 0x%llx" : "scan %lld", code);
}

std::string coordinate(Rng& rng, long long lo, long long hi) {
    long long v = 0;
    const std::uint64_t roll = rng.below(20);
    if (roll < 14) {
        v = rng.between(lo, hi);
    } else if (roll < 16) {
        v = rng.one_in(2) ? lo : hi;  // the edges
    } else if (roll < 19) {
        v = rng.between(-100000, 100000);  // far off, clamped by the host
    } else {
        constexpr long long big = std::numeric_limits<long long>::max();
        v = rng.one_in(2) ? big : -big;
    }
    if (v >= 0 && rng.one_in(6)) return format("0x%llx", v);
    if (v >= 0 && rng.one_in(10)) return format("+%lld", v);
    return format("%lld", v);
}

std::string pointer_line(Rng& rng) {
    // The game's own range is 0..632 by 0..192; the driver's goes to 639 by 199.
    return "mouse " + coordinate(rng, 0, 639) + " " + coordinate(rng, 0, 199);
}

std::string button_line(Rng& rng, std::array<bool, 3>& held) {
    static constexpr std::array<const char*, 3> names = {"left", "right", "middle"};
    // A held button stops the game until it is let go, so a held one is
    // mostly released next; otherwise any button goes down or up.
    std::uint64_t b = rng.below(3);
    bool down = !rng.one_in(4);
    if (held[0] || held[1] || held[2]) {
        if (!rng.one_in(6)) {
            while (!held[b]) b = (b + 1) % 3;
            down = false;
        }
    }
    held[b] = down;
    return std::string(down ? "press " : "release ") + names[b];
}

std::string pause_line(Rng& rng) {
    const std::uint64_t roll = rng.below(20);
    long long ms = 0;
    if (roll < 6) {
        ms = 0;
    } else if (roll < 13) {
        ms = rng.between(1, 100);
    } else if (roll < 19) {
        ms = rng.between(100, 1500);  // about a computer move
    } else {
        ms = rng.between(1500, 20000);
    }
    return format("wait %lld", ms);
}

}  // namespace

std::uint64_t Rng::next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

long long Rng::between(long long lo, long long hi) {
    const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
    if (span == 0) return static_cast<long long>(next());  // the whole range
    return static_cast<long long>(static_cast<std::uint64_t>(lo) + below(span));
}

Stream make_stream(std::uint64_t seed) {
    Rng rng(seed);
    Stream s;

    static constexpr std::array<const char*, 3> adapters = {"vga", "ega", "herc"};
    s.adapter = adapters[rng.below(3)];
    s.args.push_back("--adapter=" + s.adapter);
    if (rng.one_in(5)) s.args.push_back("--no-mouse");
    long long epoch = rng.between(0, 0x7FFFFFFF);
    if (rng.one_in(20)) {
        constexpr long long big = std::numeric_limits<long long>::max();
        static constexpr std::array<long long, 4> odd = {-1, -big - 1, big, big - 60};
        epoch = odd[rng.below(odd.size())];
    }
    s.args.push_back(format("--epoch=%lld", epoch));
    if (rng.one_in(2)) s.args.push_back("--frozen-time");

    const Style style = static_cast<Style>(rng.below(4));
    // From a handful of events to a long game's worth.
    const long long events = rng.one_in(4) ? rng.between(1, 30) : rng.between(30, 600);
    std::array<bool, 3> held{};
    static constexpr std::array<const char*, 4> style_names = {"keyboard", "mouse", "demo",
                                                               "chaos"};
    s.script = format("# input stream of seed %lld", static_cast<long long>(seed));
    s.script += std::string(", ") + style_names[static_cast<int>(style)] + " style\n";
    for (long long i = 0; i < events; ++i) {
        std::string line;
        if (rng.one_in(5000)) {
            line = "close";  // the rest of the stream is never read
        } else {
            switch (pick_kind(rng, style)) {
                case game_key:
                    line = key_line(rng, style);
                    break;
                case any_key:
                    line = any_key_line(rng);
                    break;
                case text:
                    line = text_line(rng, style);
                    break;
                case scan:
                    line = scan_line(rng);
                    break;
                case pointer:
                    line = pointer_line(rng);
                    break;
                case button:
                    line = button_line(rng, held);
                    break;
                case pause:
                case kinds:
                    line = pause_line(rng);
                    break;
            }
        }
        if (line.rfind("text ", 0) == 0) {
            s.inputs += static_cast<int>(line.size() - 5);
        } else if (line.rfind("wait ", 0) != 0) {
            ++s.inputs;
        }
        s.script += line;
        s.script += '\n';
    }
    // Now and then the window is closed at the end.
    if (rng.one_in(8)) {
        s.script += "close\n";
        ++s.inputs;
    }
    return s;
}

}  // namespace korvane::fuzz
