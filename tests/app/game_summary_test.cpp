// A game's summary read from the run's events and from its recording's
// last line.
#include "app/game_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(GameSummary, ReadBackFromTheRecordingsLastLine) {
    GameSummary s = from({"outtext 36 79 3 \"12\"", "outtext 603 79 3 \"9\""});
    s.over = true;
    const std::optional<GameSummary> back =
        GameSummary::of_recording("adapter vga\nkey q\n" + s.line() + "\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->line(), s.line());
    EXPECT_EQ(back->player, 12);

    for (const char* text :
         {"adapter vga\nkey q\n", "",
          "# summary level=4\nkey q\n",  // not the last line
          "# summary level=x end=quit\n", "# summary level=4 end=won\n", "# summary colour=4\n"}) {
        EXPECT_FALSE(GameSummary::of_recording(text)) << text;
    }
}

}  // namespace
}  // namespace korvane::app
