// Random input streams for the headless executable: a script of keys,
// pointer moves, button presses, pauses and perhaps a closed window, and the
// host options to run it with, all drawn from one seed so that a failing
// stream can be made again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvane::fuzz {

// A small deterministic generator (splitmix64): the same seed gives the same
// stream on every machine and standard library.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    // 0..n-1; n at least 1.
    std::uint64_t below(std::uint64_t n) { return next() % n; }
    // lo..hi inclusive.
    long long between(long long lo, long long hi);
    // True one time in `n`.
    bool one_in(std::uint64_t n) { return below(n) == 0; }

  private:
    std::uint64_t state_;
};

struct Stream {
    std::string script;             // the --script file's text
    std::vector<std::string> args;  // host options besides --host, --script and --trace
    std::string adapter;            // "vga", "ega" or "herc"
    int inputs = 0;                 // input events in the script (each key of a text line counts)
};

Stream make_stream(std::uint64_t seed);

}  // namespace korvane::fuzz
