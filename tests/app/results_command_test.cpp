// The results at each level, from kept games whose outcomes are known: whole
// games played by the real executable (the player clicking every cell in
// turn, at each level), kept as the journal keeps them (the recording and
// the summary of its replay), then --results, --results=json and --games.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/journal_replay.h"
#include "control/mouse.h"
#include "record/script.h"
#include "tests/e2e/game_trace.h"
#include "tests/support/run_korvane.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// A game's input: level `level` chosen and the sound off, then sweeps over
// every cell, the pointer on the middle of its band in the hit map and a
// click, time enough for the game to take each before the next comes
// (a refusal sounds for 200 ms, level 1 thinks for a second); sweep s
// visits cell (7s + i * stride) % 88 + 1 as its i-th. A
// pass after each sweep (refused while a move is left), a key for the end
// display. `before` comes first, `switch_to` is chosen before sweep 3, and
// `sweeps` may cut the game short.
struct Plan {
    int level;
    int stride;
    std::string before = "";
    int switch_to = 0;
    int sweeps = 25;
    std::string after = "key x\n";
};

std::string recording_of(const Plan& p) {
    mousemap map{};
    mouseboardinit(&map, 9, 12);
    std::vector<std::string> pointer(89);
    for (int row = 1; row <= map.mrows; ++row) {
        const int cols = map.boxes[row].mcols;
        for (int col = 1; col <= cols; ++col) {
            pointer[map.boxes[row].circnum[col]] =
                "mouse " + std::to_string(632 * (2 * col - 1) / (2 * cols)) + " " +
                std::to_string(192 * (2 * row - 1) / 18) + "\n";
        }
    }
    std::string s = "version 0.93\nadapter vga\nmouse-driver on\ncalendar 1797760418\nwait 2500\n";
    s += p.before;
    if (p.level != 4) s += "key " + std::to_string(p.level) + "\n";
    s += "key s\nwait 300\n";
    for (int sweep = 0; sweep < p.sweeps; ++sweep) {
        if (p.switch_to && sweep == 3) s += "key " + std::to_string(p.switch_to) + "\nwait 300\n";
        for (int i = 0; i < 88; ++i) {
            s += pointer[(sweep * 7 + i * p.stride) % 88 + 1] +
                 "wait 20\npress left\nwait 20\nrelease left\nwait 360\n";
        }
        s += "key p\nwait 1500\n";
    }
    return s + p.after;
}

// A game as the player saw it: the result on the message line (empty for
// a game not played to its end) and the final count.
struct Outcome {
    std::string result;
    testing::Scores last;
    bool operator==(const Outcome&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << '"' << o.result << "\" " << o.last;
}

class Results : public ::testing::Test {
  protected:
    void SetUp() override {
        state_ = fs::temp_directory_path() /
                 ("korvane-results-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(state_);
        fs::create_directories(dir());
    }
    void TearDown() override { fs::remove_all(state_); }

    std::string dir() const { return (state_ / "korvane").string(); }

    testing::Run korvane(const std::vector<std::string>& args) {
        const std::string state = state_.string();
        return testing::run_korvane_as_is(args, [state] {
            setenv("XDG_STATE_HOME", state.c_str(), 1);
            setenv("TZ", "UTC", 1);
        });
    }

    // Plays `recording` headless as the replay of a kept game plays it.
    Outcome played(const std::string& recording) {
        const std::string script = (state_ / "game.rec").string();
        std::ofstream(script) << recording;
        const std::string trace = (state_ / "trace.txt").string();
        testing::Run run = korvane({"--host=headless", "--script=" + script, "--trace=" + trace});
        std::ifstream in(trace);
        for (std::string line; std::getline(in, line);) {
            run.events.push_back(testing::without_time(line));
        }
        std::string result;
        for (const std::string& m : testing::messages(run, 319, 472)) {
            if (m.rfind("The game is over. ", 0) == 0) result = m;
        }
        const std::vector<testing::Scores> counts = testing::shownscores(run);
        return {result, counts.empty() ? testing::Scores{} : counts.back()};
    }

    // Keeps `recording` as game `n` of the history: a recording ending in
    // the summary its replay gives, or an unfinished game's journal.
    void keep(int n, const std::string& recording, bool unfinished = false) {
        char name[64];
        std::snprintf(name, sizeof name, "2026-10-%02d_120000_1.%s", n,
                      unfinished ? "journal" : "rec");
        std::string text = recording;
        if (!unfinished) {
            text += app::replayed_summary(recording::parse_script(recording, name)).line() + "\n";
        }
        std::ofstream(dir() + "/" + name) << text;
    }

    fs::path state_;
};

const std::string win = "The game is over. You win.";
const std::string loss = "The game is over. I win! You lose!";
const std::string tie = "The game is over. It's a tie!";

TEST_F(Results, CountedFromKeptGamesAtEachLevel) {
    struct Game {
        Plan plan;
        Outcome outcome;
    } games[] = {
        // Level 1: won, won, a tie, won: the tie ends the run of two.
        {{1, 1}, {win, {47, 41}}},
        {{1, 5}, {win, {49, 39}}},
        {{1, 3}, {tie, {44, 44}}},
        {{1, 19}, {win, {54, 34}}},
        // Level 2: the demo key answering the help screen starts no demo;
        // a game quit part-way between two won ones neither counts nor
        // ends their run.
        {{2, 15, "key ?\nwait 300\nkey +\nwait 300\n"}, {win, {63, 25}}},
        {{2, 1, "", 0, 2, "key q\n"}, {"", {12, 22}}},
        {{2, 19}, {win, {61, 27}}},
        {{2, 7}, {loss, {38, 50}}},
        // A demo, the computer against itself from level 2 on: not counted.
        {{2, 1, "", 0, 0, "key +\nwait 200000\nkey x\n"}, {loss, {26, 62}}},
        // Begun at level 1, finished at level 3: games of level 3.
        {{1, 1, "", 3}, {win, {47, 41}}},
        {{1, 5, "", 3}, {win, {50, 38}}},
        {{3, 7}, {loss, {41, 47}}},
        // Level 4: the computer's last circle taken, after a loss.
        {{4, 3}, {loss, {32, 56}}},
        {{4, 1}, {win, {35, 0}}},
    };
    int n = 0;
    for (const Game& g : games) {
        const std::string recording = recording_of(g.plan);
        ASSERT_EQ(played(recording), g.outcome) << "game " << n + 1;
        keep(++n, recording);
    }
    // A game left unfinished part-way, which would have been won.
    std::string cut = recording_of({1, 1});
    cut.resize(cut.size() / 2);
    keep(++n, cut.substr(0, cut.rfind('\n') + 1), true);

    const std::string table =
        "Results at each level, from the kept games played to their end (demos not counted):\n"
        "  level  won  lost  tied  best  streak\n"
        "      1    3     0     1    54       2\n"
        "      2    2     1     0    63       2\n"
        "      3    2     1     0    50       2\n"
        "      4    1     1     0    35       1\n"
        "best: your highest count in a game won; streak: the most games won in a row.\n";
    const testing::Run results = korvane({"--results"});
    EXPECT_EQ(results.status, 0) << results.err;
    EXPECT_EQ(results.out, table);
    EXPECT_EQ(results.err, "");

    const testing::Run json = korvane({"--results=json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out,
              "[{\"level\":1,\"won\":3,\"lost\":0,\"tied\":1,\"best\":54,\"streak\":2},"
              "{\"level\":2,\"won\":2,\"lost\":1,\"tied\":0,\"best\":63,\"streak\":2},"
              "{\"level\":3,\"won\":2,\"lost\":1,\"tied\":0,\"best\":50,\"streak\":2},"
              "{\"level\":4,\"won\":1,\"lost\":1,\"tied\":0,\"best\":35,\"streak\":1}]\n");

    // The list starts with the same table; the demo is marked, at the
    // computer's level 4, and so is nothing else.
    const testing::Run listed = korvane({"--games"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    ASSERT_EQ(listed.out.substr(0, table.size() + 1), table + "\n");
    std::istringstream lines(listed.out.substr(table.size() + 1));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 2u + n) << listed.out;
    EXPECT_EQ(rows[2], "  1  2026-10-15 12:00  vga      1      unfinished      0:00");
    EXPECT_EQ(rows[8], "  7  2026-10-09 12:00  vga      4      26-62           0:00  demo");
    EXPECT_EQ(rows[9], "  8  2026-10-08 12:00  vga      2      38-50           0:00");
    EXPECT_EQ(rows[11], " 10  2026-10-06 12:00  vga      2      12-22 quit      0:00");
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const std::string& r) { return r.ends_with("demo"); }),
              1);
}

TEST_F(Results, NoGamesKept) {
    fs::remove_all(state_);
    const testing::Run run = korvane({"--results=json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "[{\"level\":1,\"won\":0,\"lost\":0,\"tied\":0,\"best\":null,\"streak\":0},"
              "{\"level\":2,\"won\":0,\"lost\":0,\"tied\":0,\"best\":null,\"streak\":0},"
              "{\"level\":3,\"won\":0,\"lost\":0,\"tied\":0,\"best\":null,\"streak\":0},"
              "{\"level\":4,\"won\":0,\"lost\":0,\"tied\":0,\"best\":null,\"streak\":0}]\n");
    EXPECT_EQ(korvane({"--results=xml"}).err,
              "korvane: bad option value: --results=xml (try --help)\n");
}

}  // namespace
}  // namespace korvane
