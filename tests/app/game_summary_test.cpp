// A game's summary read from the run's events and from its recording's
// last line.
#include "app/game_summary.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "app/journal_replay.h"

namespace korvane::app {
namespace {

GameSummary from(const std::vector<std::string>& events) {
    GameSummary s;
    for (const std::string& e : events) s.take(e);
    return s;
}

TEST(GameSummary, TheLastLevelChosenAndTheScoresOfEachSide) {
    const GameSummary s = from({
        "mode graphics vga", "outtext 36 104 1 \"PLAYER\"", "outtext 603 104 1 \"PC\"",
        "outtext 36 79 3 \"2\"", "outtext 603 79 3 \"2\"",
        "outtext 319 472 1 \"Switched to Level 2\"",
        "outtext 319 472 1 \"1\"",  // a message, not a score
        "outtext 36 79 3 \"41\"", "outtext 603 79 3 \"47\"",
        "print \"The game is over.\"",  // text mode: not the message line
    });
    EXPECT_EQ(s.level, 2);
    EXPECT_EQ(s.player, 41);
    EXPECT_EQ(s.pc, 47);
    EXPECT_FALSE(s.over);
    EXPECT_EQ(s.line(), "# summary level=2 player=41 pc=47 end=quit");

    // Drawn right first (Hercules' places), and to the end.
    const GameSummary h = from({"outtext 671 79 3 \"30\"", "outtext 41 79 3 \"58\"",
                                "outtext 359 340 1 \"The game is over. You win.\""});
    EXPECT_EQ(h.player, 58);
    EXPECT_EQ(h.pc, 30);
    EXPECT_TRUE(h.over);
    EXPECT_EQ(h.level, 4);
}

// A demo is told by the demo key the game took and the computer's turn
// coming next, without the player's move: "+" followed by the board drawn
// again was the key that left the help screen, "+" followed by the result
// was the key the end of the game dropped.
TEST(GameSummary, ADemoIsTheDemoKeyTakenAndTheComputersTurnNext) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;  // "key C" arrives, "taken", or an event
        bool demo;
    } cases[] = {
        {"the demo key", {"key +", "taken", "outtext 319 472 1 \"PC's turn...\""}, true},
        {"its other key, a click's placement first",
         {"key =", "taken", "outtext 36 79 3 \"4\"", "outtext 603 79 3 \"1\"",
          "outtext 319 472 1 \"PC's turn...\""},
         true},
        {"typed ahead behind a placement",
         {"key g", "key +", "taken", "outtext 319 472 1 \"PC's turn...\"", "taken",
          "outtext 319 472 1 \"It's your turn\""},
         false},
        {"leaving the help screen",
         {"key ?", "key +", "taken", "mode text", "taken", "mode graphics vga",
          "outtext 36 104 1 \"PLAYER\"", "outtext 319 472 1 \"PC's turn...\""},
         false},
        {"dropped at the end",
         {"key +", "taken", "outtext 319 472 1 \"The game is over. You win.\""},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSummary s;
        s.take("outtext 319 472 1 \"Switched to Level 2\"");
        for (const std::string& step : c.steps) {
            if (step.rfind("key ", 0) == 0) {
                s.key_arrived(step[4]);
            } else if (step == "taken") {
                s.key_taken();
            } else {
                s.take(step);
            }
        }
        EXPECT_EQ(s.demo, c.demo);
        // The demo has the computer's side play at level 4.
        EXPECT_EQ(s.level, c.demo ? 4 : 2);
        EXPECT_EQ(s.line().ends_with(" demo=1"), c.demo);
    }
}

TEST(GameSummary, ReadBackFromTheRecordingsLastLine) {
    GameSummary s = from({"outtext 36 79 3 \"12\"", "outtext 603 79 3 \"9\""});
    s.over = true;
    const std::optional<GameSummary> back =
        GameSummary::of_recording("adapter vga\nkey q\n" + s.line() + "\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->line(), s.line());
    EXPECT_EQ(back->player, 12);
    const std::optional<GameSummary> demo =
        GameSummary::of_recording("# summary level=4 player=44 pc=44 end=finished demo=1\n");
    ASSERT_TRUE(demo);
    EXPECT_TRUE(demo->demo);

    for (const char* text : {"adapter vga\nkey q\n", "",
                             "# summary level=4\nkey q\n",  // not the last line
                             "# summary level=x end=quit\n", "# summary level=4 end=won\n",
                             "# summary colour=4\n", "# summary level=4 end=quit demo=2\n",
                             // values and repeats the program never writes
                             "# summary level=9 player=50 pc=1 end=finished\n",
                             "# summary level=0 player=50 pc=1 end=finished\n",
                             "# summary level=1 player=999999999 pc=0 end=finished\n",
                             "# summary level=1 player=2 pc=89 end=finished\n",
                             "# summary level=2 player=5 pc=1 end=finished end=quit\n",
                             "# summary level=2 player=5 pc=1 end=finished level=3\n"}) {
        EXPECT_FALSE(GameSummary::of_recording(text)) << text;
    }
}

// A kept game replayed to be summed up writes nothing, whatever it holds.
TEST(GameSummary, AReplayToSumUpWritesNoFile) {
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / "korvane-summed.png";
    std::filesystem::remove(shot);
    const recording::ScriptResult script =
        recording::parse_script("adapter vga\nmouse-driver on\nwait 2500\nkey 2\nwait 300\nshot " +
                                    shot.string() + "\nkey q\n",
                                "s.txt");
    ASSERT_TRUE(script.ok()) << script.error;
    EXPECT_EQ(replayed_summary(script).level, 2);
    EXPECT_FALSE(std::filesystem::exists(shot));
}

}  // namespace
}  // namespace korvane::app
