// Whole games on the headless host with the announcer fed as a live host
// feeds it (every screen shown, the keys the game took, the tones, a say
// whenever the game pauses): every placement is said once, as the side and
// cell it was, and the end with the game's own score.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "control/startup.h"
#include "headless/headless_host.h"
#include "host/announcer.h"
#include "host/forwarding.h"
#include "machine/machine.h"
#include "record/script.h"

namespace korvane::host {
namespace {

class Listening final : public Forwarding {
  public:
    using Forwarding::Forwarding;

    void present(const Screen& screen) override {
        announcer.seen(screen);
        Forwarding::present(screen);
    }
    bool poll(InputEvent& event) override {
        const bool got = Forwarding::poll(event);
        if (got && event.kind == InputEvent::Kind::key) handed.push_back(event);
        return got;
    }
    void key_taken() override {
        if (!handed.empty()) {
            announcer.taken(handed.front());
            handed.pop_front();
        }
        Forwarding::key_taken();
    }
    void tone_on(int hz) override {
        announcer.tone(hz);
        Forwarding::tone_on(hz);
    }
    void wait(int ms) override {
        listen();
        Forwarding::wait(ms);
    }
    void idle() override {
        listen();
        Forwarding::idle();
    }

    void listen() {
        for (const Said& s : announcer.settle()) lines.push_back(s.text);
    }

    Announcer announcer;
    std::deque<InputEvent> handed;
    std::vector<std::string> lines;
};

struct Game {
    int status = 0;
    std::vector<std::string> said;
    int yours = -1;  // the last scores the game drew
    int computers = -1;
};

Game play(const std::string& script, bool mouse) {
    recording::ScriptResult parsed = recording::parse_script(script, "script");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    headless::HeadlessOptions h;
    h.script = std::move(parsed.events);
    // A recording's calendar, or a frozen one.
    h.frozen_time = parsed.calendar.empty();
    h.calendar = std::move(parsed.calendar);
    h.keep_trace = true;
    headless::HeadlessHost headless(std::move(h));
    Listening listening(headless);
    pc::MachineConfig config;
    config.mouse = mouse;
    config.echo = false;
    pc::power_on(listening, config);
    Game game;
    game.status = pc::run_program(korvane::main);
    listening.listen();
    pc::power_off();
    game.said = listening.lines;
    // The scores are the numbers drawn on the left and on the right third.
    const std::regex score(R"re(outtext (\d+) \d+ \d+ "(\d+)")re");
    for (const std::string& line : headless.trace_lines()) {
        std::smatch m;
        if (!std::regex_search(line, m, score)) continue;
        (std::stoi(m[1]) < 320 ? game.yours : game.computers) = std::stoi(m[2]);
    }
    return game;
}

// Keys that bring the cursor to every cell in turn and place there, then a
// pass, over and over: the tries a player without a plan would make.
std::string keyboard_sweeps(char level, int sweeps) {
    std::string script = std::string("wait 3000\nkey ") + level + "\nwait 100\n";
    for (int s = 0; s < sweeps; ++s) {
        for (int row = 1; row <= 9; ++row) {
            for (int col = 1; col <= 12; ++col) {
                const std::string to_cell_one = std::string(11, 'f') + "tttt" + "vvvv";
                const std::string along =
                    std::string(static_cast<std::size_t>(std::abs(row - 5)), row < 5 ? 'y' : 'b') +
                    std::string(static_cast<std::size_t>(col - 1), 'h');
                script += "text " + to_cell_one + along + "g\nwait 1100\n";
            }
        }
        script += "key p\nwait 1100\n";
    }
    return script + "wait 600000\nkey x\n";
}

void expect_every_placement_said(const Game& game) {
    ASSERT_EQ(game.status, 1) << "the game did not end as a game ends";
    const std::regex move(
        R"((You|PC): row [1-9], cell (1[0-2]|[1-9])\. \d+ turned\. You \d+, PC \d+\.)");
    const std::regex bare_score(R"(You \d+, PC \d+\.)");
    int moves = 0;
    for (const std::string& line : game.said) {
        moves += std::regex_match(line, move);
        EXPECT_FALSE(std::regex_match(line, bare_score)) << "a change not read as placements";
    }
    // Every placement adds one circle to the four of the opening.
    EXPECT_EQ(moves, game.yours + game.computers - 4);
    // The end with the game's score, once: in its message, or (keys typed
    // ahead end it before the message shows) before its farewell.
    const std::string end =
        " You " + std::to_string(game.yours) + ", PC " + std::to_string(game.computers) + ".";
    const auto over = std::find_if(game.said.begin(), game.said.end(), [](const std::string& l) {
        return l.starts_with("The game is over.");
    });
    ASSERT_NE(over, game.said.end());
    EXPECT_TRUE(over->ends_with(end)) << *over;
    EXPECT_EQ(
        std::count_if(game.said.begin(), game.said.end(),
                      [](const std::string& l) { return l.starts_with("The game is over."); }),
        1);
    EXPECT_EQ(game.said.back(), "\nThanks for playing");
}

TEST(AnnouncerGame, TheDemoToItsEnd) {
    const Game game = play("wait 3000\nkey +\nwait 600000\nkey x\n", true);
    expect_every_placement_said(game);
}

// Level 1 thinks for a second before it answers; the others answer at
// once, so that without a mouse to poll the placement and the answer are
// one change of the screen.
TEST(AnnouncerGame, KeyboardGamesWithoutAMouse) {
    for (char level : {'1', '4'}) {
        SCOPED_TRACE(level);
        const Game game = play(keyboard_sweeps(level, 6), false);
        expect_every_placement_said(game);
        const std::string switched = std::string("Switched to Level ") + level;
        EXPECT_NE(std::find(game.said.begin(), game.said.end(), switched), game.said.end());
        EXPECT_NE(
            std::find(game.said.begin(), game.said.end(), "Not a legal move. Row 1, cell 1: empty"),
            game.said.end());
    }
}

// The computer passes after the player's placement, and again after the
// next one: the game writes "PC's turn..." and at once the same pass as
// before, with no pause between, so that only the pass is ever shown. It is
// said both times.
TEST(AnnouncerGame, APassAfterAPassIsSaid) {
    std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/tests/host/double_pass.rec");
    std::stringstream recording;
    recording << in.rdbuf();
    const Game game = play(recording.str() + "wait 5000\n", true);
    std::vector<std::string> last;
    for (const std::string& line : game.said) {
        if (line.starts_with("You: ") || line.starts_with("PC")) last.push_back(line);
    }
    ASSERT_GE(last.size(), 4u);
    EXPECT_EQ(
        std::vector<std::string>(last.end() - 4, last.end()),
        (std::vector<std::string>{
            "You: row 9, cell 8. 2 turned. You 45, PC 40.", "PC passes. It's your turn again",
            "You: row 7, cell 10. 3 turned. You 49, PC 37.", "PC passes. It's your turn again"}));
}

}  // namespace
}  // namespace korvane::host
