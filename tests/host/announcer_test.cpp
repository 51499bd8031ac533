// What a player who cannot see is told: the game's own drawing on the
// emulated PC, fed to the announcer as a host would feed it (each screen,
// the keys the game took, the tones), said whenever the game would pause.
#include "host/announcer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "computer/computer.h"
#include "machine/machine.h"
#include "pc/conio.h"
#include "pc/graphics.h"
#include "rules/move.h"
#include "screen/cursor.h"
#include "screen/draw.h"
#include "screen/message.h"
#include "tests/screen/fixture.h"

namespace korvane::host {
namespace {

using pc::Adapter;
using testing::DrawnBoard;

InputEvent key(int ascii, int scan = 0) {
    InputEvent e;
    e.ascii = ascii;
    e.scan = scan;
    return e;
}

// The board drawn as the game starts, its first screen already said.
struct Playing {
    explicit Playing(Adapter adapter = Adapter::vga) : b(adapter) {
        topmessage("You go first. It's your turn.");
        first = say();
        old = b.board;
    }
    // The screen as it stands now, then what the announcer says of it.
    std::vector<std::string> say() {
        announcer.seen(pc::current_screen());
        std::vector<std::string> lines;
        for (const Said& s : announcer.settle()) lines.push_back(s.text);
        return lines;
    }
    // "Row R, cell C" of the game's cell `cell`, from where the game put it:
    // rows by height from the top, cells from the left.
    std::string place(int cell) const {
        std::vector<int> heights;
        for (int i = 1; i <= b.board.ncircs; ++i) heights.push_back(b.board.xy[i].y);
        std::sort(heights.begin(), heights.end());
        heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
        const onecirc& c = b.board.xy[cell];
        const auto row = std::find(heights.begin(), heights.end(), c.y) - heights.begin() + 1;
        int left = 1;
        for (int i = 1; i <= b.board.ncircs; ++i)
            left += b.board.xy[i].y == c.y && b.board.xy[i].x < c.x;
        return "row " + std::to_string(row) + ", cell " + std::to_string(left);
    }

    DrawnBoard b;
    circarray old{};
    Announcer announcer;
    std::vector<std::string> first;
};

using Lines = std::vector<std::string>;

TEST(Announcer, TheFirstBoardThenEachCursorMoveAndABlockedOne) {
    Playing p;
    EXPECT_EQ(p.first,
              (Lines{"You go first. It's your turn.", "You 2, PC 2. Row 5, cell 1: empty"}));
    EXPECT_EQ(p.say(), Lines{});  // nothing changed, nothing said

    p.announcer.taken(key('h'));
    movecursor(&p.b.board, 0);
    EXPECT_EQ(p.say(), Lines{"Row 5, cell 2: empty"});
    // Up-right from the middle row's second cell, then down-right twice:
    // above the middle a row's cells lie to the right of the row below's.
    p.announcer.taken(key('Y'));
    movecursor(&p.b.board, 5);
    EXPECT_EQ(p.say(), Lines{"Row 4, cell 2: empty"});
    for (int k = 0; k < 2; ++k) {
        p.announcer.taken(key('b'));
        movecursor(&p.b.board, 1);
    }
    EXPECT_EQ(p.say(), Lines{"Row 6, cell 3: empty"});
    // The left end of the middle row has nothing to its left or up-left.
    movecursor2(&p.b.board, 1);
    p.say();
    for (int direction : {3, 4}) {
        p.announcer.taken(key(direction == 3 ? 'f' : 't'));
        ASSERT_EQ(movecursor(&p.b.board, static_cast<int16>(direction)), 1);
        p.announcer.tone(1200);
        EXPECT_EQ(p.say(), Lines{"Blocked. Row 5, cell 1: empty"});
    }
    // The up-arrow is a two-read key whose second read, "H", moves right.
    p.announcer.taken(key(0, 72));
    movecursor(&p.b.board, 0);
    EXPECT_EQ(p.say(), Lines{"Row 5, cell 2: empty"});
}

TEST(Announcer, APlacementAndTheComputersAnswerInOneChangeWithWhatEachTurned) {
    for (Adapter adapter : {Adapter::vga, Adapter::ega, Adapter::herc}) {
        SCOPED_TRACE(pc::adapter_name(adapter));
        Playing p(adapter);
        p.b.board.level = 2;
        // Right of the computer's middle cell: it is enclosed by the player's
        // cell to its left.
        movecursor2(&p.b.board, 8);
        p.announcer.taken(key('g'));
        ASSERT_EQ(playermove(&p.b.board, &p.old), 1);
        const int yours = p.b.board.pf1c, computers = p.b.board.pf2c;
        computermove(&p.b.board, &p.old);
        const int answer = p.b.board.icirc;
        const int computer_turned = p.b.board.pf2c - computers - 1;
        EXPECT_EQ(p.say(),
                  (Lines{"You: row 5, cell 8. 1 turned. You 4, PC 1.",
                         "PC: " + p.place(answer) + ". " + std::to_string(computer_turned) +
                             " turned. You " + std::to_string(p.b.board.pf1c) + ", PC " +
                             std::to_string(p.b.board.pf2c) + ".",
                         "It's your turn"}));
        EXPECT_EQ(yours, 4);
        EXPECT_EQ(computers, 1);
        // The board on demand agrees with the game's own counts.
        const std::string described = p.announcer.describe();
        EXPECT_NE(described.find("You " + std::to_string(p.b.board.pf1c) + ", PC " +
                                 std::to_string(p.b.board.pf2c) + ", " +
                                 std::to_string(p.b.board.pf0c) + " empty."),
                  std::string::npos)
            << described;
    }
}

TEST(Announcer, TheBoardOnDemandListsEachSidesCellsByRow) {
    for (Adapter adapter : {Adapter::vga, Adapter::ega, Adapter::herc}) {
        SCOPED_TRACE(pc::adapter_name(adapter));
        Playing p(adapter);
        EXPECT_EQ(p.announcer.describe(),
                  "Yours: row 5 cell 6; row 6 cell 6. The computer's: row 4 cell 6; row 5 cell 7. "
                  "You 2, PC 2, 84 empty. The cursor: row 5, cell 1.");
        // Two cells of a row are listed together.
        movecursor2(&p.b.board, 8);
        playermove(&p.b.board, &p.old);
        p.say();
        EXPECT_EQ(p.announcer.describe(),
                  "Yours: row 5 cells 6, 7, 8; row 6 cell 6. The computer's: row 4 cell 6. "
                  "You 4, PC 1, 83 empty. The cursor: row 5, cell 8.");
    }
}

TEST(Announcer, TheKeysTheScreenDoesNotShow) {
    Playing p;
    struct Step {
        int key;
        const char* message;  // drawn by the game, or null
        int tone;
        Lines said;
    };
    const Step steps[] = {
        // The sound switch: on confirms with the tone, off is silent.
        {'s', nullptr, 0, {"Sound off."}},
        {'S', nullptr, 1200, {"Sound on."}},
        // The level's message is said again when the level is asked again.
        {'2', "Switched to Level 2", 1200, {"Switched to Level 2"}},
        {'2', "Switched to Level 2", 1200, {"Switched to Level 2"}},
        // A pass refused: its message, every time.
        {'p', "There is a legal move you can make", 800, {"There is a legal move you can make"}},
        {'P', "There is a legal move you can make", 800, {"There is a legal move you can make"}},
        // A placement refused (the cursor's cell is empty but encloses nothing).
        {'g', nullptr, 800, {"Not a legal move. Row 5, cell 1: empty"}},
        {'+', nullptr, 0, {"Demo: the computer plays both sides."}},
        // A key the game has no use for changes nothing and says nothing.
        {'x', nullptr, 0, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(static_cast<char>(s.key));
        p.announcer.taken(key(s.key));
        if (s.message) topmessage(s.message);
        if (s.tone) p.announcer.tone(s.tone);
        EXPECT_EQ(p.say(), s.said);
    }
    // A pass taken: the computer answers.
    p.announcer.taken(key('p'));
    EXPECT_EQ(p.say(), Lines{"You pass."});
}

TEST(Announcer, ATakeBackSaysTheScoreOfTheBoardAsItWas) {
    Playing p;
    movecursor2(&p.b.board, 8);
    p.say();
    p.announcer.taken(key('g'));
    playermove(&p.b.board, &p.old);
    p.say();
    p.announcer.taken(key('<'));
    p.b.board = p.old;
    drawcircs(&p.b.board);
    EXPECT_EQ(p.say(), Lines{"Move taken back. You 2, PC 2."});
    EXPECT_EQ(p.announcer.board().cursor, -1);  // drawn without it
}

TEST(Announcer, TheEndIsSaidOnceWithTheScoreWhileItsTwoMessagesTakeTurns) {
    Playing p;
    topmessage("The game is over. I win! You lose!");
    EXPECT_EQ(p.say(), Lines{"The game is over. I win! You lose! You 2, PC 2."});
    topmessage("Hit any key to continue");
    EXPECT_EQ(p.say(), Lines{"Hit any key to continue"});
    for (int k = 0; k < 3; ++k) {
        topmessage("The game is over. I win! You lose!");
        EXPECT_EQ(p.say(), Lines{});
        topmessage("Hit any key to continue");
        EXPECT_EQ(p.say(), Lines{});
    }
}

TEST(Announcer, TextPagesAreSaidAsWrittenAndTheBoardAgainAfterThem) {
    Playing p;
    p.announcer.taken(key('?'));
    restorecrtmode();
    clrscr();
    printf("\nCURSOR MOVEMENT: The mouse is recommended.\nHIT ANY KEY");
    p.announcer.seen(pc::current_screen());
    std::vector<Said> said = p.announcer.settle();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].page);
    EXPECT_EQ(said[0].text, "\nCURSOR MOVEMENT: The mouse is recommended.\nHIT ANY KEY");
    EXPECT_TRUE(p.announcer.on_text_page());
    // Written on: only what is new, from where the page had got to.
    printf(".");
    printf("\nAnd more");
    p.announcer.seen(pc::current_screen());
    said = p.announcer.settle();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text, ".\nAnd more");

    // Back to the board, redrawn without the cursor's dot: its place is kept.
    setgraphmode(getgraphmode());
    drawcircs(&p.b.board);
    EXPECT_EQ(p.say(), Lines{"You 2, PC 2. Row 5, cell 1: empty"});
    EXPECT_FALSE(p.announcer.on_text_page());
}

}  // namespace
}  // namespace korvane::host
