// The legal-move list, the score count and its display, and the end of the
// game: when it is over and how the result is announced.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pc/graphics.h"
#include "rules/gameend.h"
#include "rules/legallist.h"
#include "rules/move.h"
#include "rules/score.h"
#include "tests/rules/fixture.h"

namespace korvane {
namespace {

using pc::Adapter;
using testing::EmulatedPc;
using testing::M;
using testing::O;

std::vector<int> cells(const legalarray& list) {
    std::vector<int> out;
    for (int k = 1; k <= list.nlegals; ++k) out.push_back(list.legals[k].ncirc);
    return out;
}

size_t countof(const std::vector<std::string>& events, const std::string& line) {
    return static_cast<size_t>(std::count(events.begin(), events.end(), line));
}

// The virtual clock after the given waits; each keyboard poll that finds
// nothing lets it move on by a millisecond, hence the little slack.
bool after(std::uint64_t now, std::uint64_t waits) {
    return now >= waits && now < waits + 10;
}

class Status : public testing::RulesBoard {};

TEST_F(Status, LegalListsOfTheOpeningForEitherSide) {
    board.icirc = 17;
    const auto check = [&](int16 pf, std::vector<int> want) {
        legalarray list{};
        findlegallist(&board, &list, pf);
        EXPECT_EQ(cells(list), want) << "side " << pf;
        EXPECT_EQ(board.icirc, 17);
        EXPECT_EQ(board.turn, M);
        EXPECT_EQ(board.nturn, O);
    };
    check(M, {8, 26, 46});
    check(O, {5, 21, 43});  // the side not to move, as if it were its turn
}

TEST_F(Status, NoLegalMoveGivesAnEmptyList) {
    clear();
    board.xy[40].f = M;
    board.xy[41].f = M;
    swapturn(&board);
    board.icirc = 88;
    for (int16 pf : {M, O}) {
        legalarray list{};
        list.nlegals = 5;
        findlegallist(&board, &list, pf);
        EXPECT_EQ(list.nlegals, 0) << pf;
        EXPECT_EQ(board.icirc, 88);
        EXPECT_EQ(board.turn, O);
        EXPECT_EQ(board.nturn, M);
    }
}

TEST_F(Status, CheckoverEndsOnlyWhenItShouldAndPausesOnlyThen) {
    struct Case {
        const char* what;
        int16 pf1c, pf2c, npasses;
        int16 over;
    };
    const Case cases[] = {
        {"play goes on", 30, 20, 1, 0},          {"board full, 44 each", 44, 44, 0, 1},
        {"two passes in a row", 10, 12, 2, 1},   {"human side wiped out", 0, 9, 0, 1},
        {"computer side wiped out", 9, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board.pf1c = c.pf1c;
        board.pf2c = c.pf2c;
        board.npasses = c.npasses;
        const std::uint64_t t0 = pc.now();
        EXPECT_EQ(checkover(&board), c.over);
        EXPECT_EQ(pc.now() - t0, c.over ? 1000u : 0u);
    }
}

// The score fields on each screen: the blanked bars and the text centres.
struct ScoreLayout {
    Adapter adapter;
    int left[4], lx, right[4], rx, y, size;
};

class ScoreFields : public ::testing::TestWithParam<ScoreLayout> {};

TEST_P(ScoreFields, BlankedBarsAndCentredPlainDecimals) {
    const ScoreLayout& s = GetParam();
    EmulatedPc::Options o;
    o.adapter = s.adapter;
    EmulatedPc pc(o);
    circarray board{};
    testing::start_board(board);
    for (int i = 1; i <= 88; ++i) board.xy[i].f = i <= 7 ? M : 0;

    // Paint the top of the screen white to see exactly what gets blanked.
    const int white = getmaxx() == 719 ? 1 : 15;
    setfillstyle(SOLID_FILL, white);
    bar(0, 0, getmaxx(), 120);
    const size_t mark = pc.events().size();
    countstatus(&board);
    EXPECT_EQ(board.pf0c, 81);
    EXPECT_EQ(board.pf1c, 7);
    EXPECT_EQ(board.pf2c, 0);

    for (const int* b : {s.left, s.right}) {
        SCOPED_TRACE(::testing::Message() << "bar " << b[0] << "," << b[1]);
        for (int x = b[0]; x <= b[2]; ++x) {
            EXPECT_EQ(pc.pixel(x, b[1]), 0) << x;
            EXPECT_EQ(pc.pixel(x, b[3]), 0) << x;
            EXPECT_EQ(pc.pixel(x, b[1] - 1), white) << x;
            EXPECT_EQ(pc.pixel(x, b[3] + 1), white) << x;
        }
        for (int y = b[1]; y <= b[3]; ++y) {
            EXPECT_EQ(pc.pixel(b[0], y), 0) << y;
            EXPECT_EQ(pc.pixel(b[2], y), 0) << y;
            EXPECT_EQ(pc.pixel(b[0] - 1, y), white) << y;
            if (b[2] < getmaxx()) {
                EXPECT_EQ(pc.pixel(b[2] + 1, y), white) << y;
            }
        }
    }
    std::vector<std::string> events = pc.events();
    events.erase(events.begin(), events.begin() + static_cast<long>(mark));
    const std::string size = std::to_string(s.size);
    EXPECT_EQ(countof(events, "outtext " + std::to_string(s.lx) + " " + std::to_string(s.y) + " " +
                                  size + " \"7\""),
              1u);
    EXPECT_EQ(countof(events, "outtext " + std::to_string(s.rx) + " " + std::to_string(s.y) + " " +
                                  size + " \"0\""),
              1u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScoreFields,
    ::testing::Values(
        ScoreLayout{Adapter::vga, {1, 62, 73, 94}, 36, {566, 62, 639, 94}, 603, 79, 3},
        ScoreLayout{Adapter::ega, {1, 46, 49, 68}, 24, {590, 46, 639, 68}, 615, 58, 2},
        ScoreLayout{Adapter::herc, {1, 45, 49, 67}, 24, {670, 45, 719, 67}, 695, 57, 2}),
    [](const auto& test) { return pc::adapter_name(test.param.adapter); });

// The end display, driven by scripted keys on the virtual clock.
class GameOver : public testing::RulesBoard {
  protected:
    explicit GameOver(const std::string& script) : RulesBoard(withscript(script)) {}
    static EmulatedPc::Options withscript(const std::string& script) {
        EmulatedPc::Options o;
        o.script = script;
        return o;
    }
    int end(int16 pf1c, int16 pf2c) {
        board.pf1c = pf1c;
        board.pf2c = pf2c;
        return pc.run([&] { gameover(&board); });
    }
};

// One key typed ahead (thrown away), the next one arrives during the wait
// after "Hit any key to continue".
class GameOverOneKey : public GameOver {
  protected:
    GameOverOneKey() : GameOver("key a\nwait 1200\nkey b\n") {}
};

TEST_F(GameOverOneKey, ShowsTheResultThenEndsWithStatusOne) {
    EXPECT_EQ(end(50, 38), 1);
    const std::vector<std::string> events = pc.events();
    EXPECT_EQ(countof(events, "outtext 319 472 1 \"The game is over. You win.\""), 1u);
    EXPECT_EQ(countof(events, "outtext 319 472 1 \"Hit any key to continue\""), 1u);
    // 1000 ms result, 500 ms wait, then the key is seen.
    EXPECT_TRUE(after(pc.now(), 1500)) << pc.now();
    const auto text = std::find(events.begin(), events.end(), "mode text");
    ASSERT_NE(text, events.end());
    EXPECT_NE(std::find(text, events.end(), "print \"\\nThanks for playing\""), events.end());
    EXPECT_EQ(events.back(), "exit 1");
}

// No key at the start: the announcement repeats until one comes; a key
// arriving while the result shows ends right after the prompt is drawn.
class GameOverLateKey : public GameOver {
  protected:
    GameOverLateKey() : GameOver("wait 2200\nkey x\n") {}
};

TEST_F(GameOverLateKey, RepeatsUntilAKeyArrives) {
    EXPECT_EQ(end(30, 58), 1);
    const std::vector<std::string> events = pc.events();
    EXPECT_EQ(countof(events, "outtext 319 472 1 \"The game is over. I win! You lose!\""), 2u);
    EXPECT_EQ(countof(events, "outtext 319 472 1 \"Hit any key to continue\""), 2u);
    // The key came during the second result: the end follows the prompt.
    EXPECT_TRUE(after(pc.now(), 2500)) << pc.now();
}

class GameOverTie : public GameOver {
  protected:
    GameOverTie() : GameOver("wait 100\nkey x\n") {}
};

TEST_F(GameOverTie, EqualCountsAreATie) {
    EXPECT_EQ(end(44, 44), 1);
    EXPECT_EQ(countof(pc.events(), "outtext 319 472 1 \"The game is over. It's a tie!\""), 1u);
}

// Two keys waiting: the first is dropped and the second ends it at once.
class GameOverTwoKeys : public GameOver {
  protected:
    GameOverTwoKeys() : GameOver("key a\nkey b\n") {}
};

TEST_F(GameOverTwoKeys, EndsAtOnceWithoutTheResult) {
    EXPECT_EQ(end(50, 38), 1);
    for (const std::string& e : pc.events()) EXPECT_EQ(e.find("outtext"), std::string::npos) << e;
    EXPECT_EQ(pc.now(), 0u);
    EXPECT_NE(pc.printed().find("\nThanks for playing"), std::string::npos);
}

}  // namespace
}  // namespace korvane
