// The input fuzz test: thousands of random input streams (every key code,
// the two-read keys, pointer moves anywhere, presses and releases, pauses,
// a closed window) played through the real executable on the headless host,
// every run checked. The streams come from fixed seeds split over a few
// shards, which CTest runs side by side.
//
//   KORVANE_FUZZ_RUNS=N   streams in all (default: more under the sanitizers)
//   KORVANE_FUZZ_SEED=S   only the stream of seed S, to replay a failure
//
// A failing stream is written to fuzz-failure-SEED.txt in the working
// directory, with the options that replay it in its first lines.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/fuzz/headless_run.h"
#include "tests/fuzz/run_checks.h"
#include "tests/fuzz/stream.h"

namespace korvane::fuzz {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

constexpr int shards = 8;
// The streams of a normal test run; the sanitizers' build, which finds more
// in each stream, plays more of them, and `make fuzz` many more.
constexpr long default_runs = sanitized ? 2400 : 800;
constexpr int kill_after_s = sanitized ? 180 : 60;
constexpr int reported_failures = 5;

long env_number(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtol(text, nullptr, 10);
}

std::string command_line(const Stream& s) {
    std::string line = "korvane --host=headless --script=FILE";
    for (const std::string& a : s.args) line += " " + a;
    return line;
}

// Writes the failing stream where it can be replayed, returns its path.
std::string keep_failure(std::uint64_t seed, const Stream& s,
                         const std::vector<std::string>& problems) {
    const fs::path path = fs::absolute("fuzz-failure-" + std::to_string(seed) + ".txt");
    std::ofstream out(path, std::ios::binary);
    out << "# replay: " << command_line(s) << "\n";
    for (const std::string& p : problems) {
        out << "# problem: " << p.substr(0, p.find('\n')) << "\n";
    }
    out << s.script;
    return path.string();
}

struct Tally {
    long runs = 0;
    long inputs = 0;
    long placed = 0;  // runs in which a circle was placed
    std::map<int, long> statuses;
};

class InputFuzz : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvane-fuzz-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!dir_.empty()) fs::remove_all(dir_, ignored);
    }

    // Plays the stream of `seed`; false when the run broke a rule.
    bool play(std::uint64_t seed, Tally& tally) {
        const Stream s = make_stream(seed);
        const Outcome run = run_headless(KORVANE_EXE, dir_, s.script, s.args, kill_after_s);
        ++tally.runs;
        tally.inputs += s.inputs;
        ++tally.statuses[run.status];
        if (scores_changed(run, s.adapter)) ++tally.placed;
        const std::vector<std::string> problems = check_run(run, s.adapter);
        if (problems.empty()) return true;
        std::string report;
        for (const std::string& p : problems) report += "  " + p + "\n";
        ADD_FAILURE() << "seed " << seed << " (" << command_line(s) << "):\n"
                      << report << "  stream kept in " << keep_failure(seed, s, problems);
        return false;
    }

    fs::path dir_;
};

TEST_P(InputFuzz, EveryRunEndsCleanlyWithSaneScores) {
    const int shard = GetParam();
    Tally tally;
    const long only = env_number("KORVANE_FUZZ_SEED", -1);
    if (only >= 0) {
        if (shard != 0) GTEST_SKIP() << "replaying seed " << only << " in shard 0";
        play(static_cast<std::uint64_t>(only), tally);
        return;
    }
    const long total = env_number("KORVANE_FUZZ_RUNS", default_runs);
    int failures = 0;
    for (long seed = 1 + shard; seed <= total && failures < reported_failures; seed += shards) {
        if (!play(static_cast<std::uint64_t>(seed), tally)) ++failures;
    }
    std::string statuses;
    for (const auto& [status, n] : tally.statuses) {
        statuses += " " + std::to_string(n) + "x" + std::to_string(status);
    }
    std::printf("shard %d: %ld runs, %ld inputs, %ld with circles placed, statuses%s\n", shard,
                tally.runs, tally.inputs, tally.placed, statuses.c_str());
}

INSTANTIATE_TEST_SUITE_P(Shards, InputFuzz, ::testing::Range(0, shards));

}  // namespace
}  // namespace korvane::fuzz
