// The terminal host's drawing: each new screen sends only what changed, and
// a terminal that applied the changes shows exactly what a fresh drawing of
// the same screen would; the text page and the small print come out as text.
#include "term/painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "machine/machine.h"
#include "pc/conio.h"
#include "rules/move.h"
#include "screen/aspectradius.h"
#include "screen/cursor.h"
#include "screen/draw.h"
#include "screen/message.h"
#include "tests/screen/fixture.h"
#include "tests/term/terminal_model.h"

namespace korvane::term {
namespace {

using pc::Adapter;
using term_testing::TerminalModel;
using testing::DrawnBoard;

const TermSize wide{160, 50, 0, 0};
// Large enough for the picture alone to show the circles' patterns.
const TermSize large{240, 80, 0, 0};

// What a fresh painter draws for the current screen, on a fresh terminal.
TerminalModel fresh(TermMode mode, const TermSize& size = wide) {
    Painter painter(mode, true, size);
    TerminalModel terminal(size.columns, size.rows);
    terminal.apply(painter.clear());
    terminal.apply(painter.show(pc::current_screen()));
    return terminal;
}

// How many times the bytes place the cursor (one per run of changed cells
// or per picture tile).
long moves(const std::string& bytes) {
    long n = 0;
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos;
         at = bytes.find("\x1b[", at + 2)) {
        const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
        n += end != std::string::npos && bytes[end] == 'H';
    }
    return n;
}

TEST(Painter, TheSameScreenAgainSendsNothing) {
    DrawnBoard b(Adapter::vga);
    for (TermMode mode : {TermMode::symbols, TermMode::sixel, TermMode::kitty}) {
        SCOPED_TRACE(mode_name(mode));
        Painter painter(mode, true, wide);
        EXPECT_FALSE(painter.show(pc::current_screen()).empty());
        EXPECT_EQ(painter.show(pc::current_screen()), "");
    }
}

TEST(Painter, ACursorMoveSendsAFewCellsAndLeavesWhatAFreshDrawingShows) {
    for (Adapter adapter : {Adapter::vga, Adapter::ega, Adapter::herc}) {
        SCOPED_TRACE(pc::adapter_name(adapter));
        DrawnBoard b(adapter);
        Painter painter(TermMode::symbols, true, wide);
        TerminalModel terminal(wide.columns, wide.rows);
        terminal.apply(painter.clear());
        const std::string first = painter.show(pc::current_screen());
        terminal.apply(first);
        movecursor(&b.board, 0);
        const std::string move = painter.show(pc::current_screen());
        terminal.apply(move);
        EXPECT_EQ(terminal.screen(), fresh(TermMode::symbols).screen());
        // Two cells' worth of a few rows, not the screen.
        EXPECT_GT(move.size(), 0u);
        EXPECT_LT(move.size() * 10, first.size());
        EXPECT_LE(moves(move), 12);
    }
}

// The 3 x 3 cells around the middle of board cell `cell` on a terminal of `size`.
std::vector<Cell> middle_of(const TerminalModel& terminal, const circarray& board, int cell,
                            const TermSize& size) {
    const CellRect area = picture_area(size);
    const onecirc& c = board.xy[cell];
    const int column = area.left + c.x * area.columns / (getmaxx() + 1);
    const int row = area.top + c.y * area.rows / (getmaxy() + 1);
    std::vector<Cell> cells;
    for (int y = row - 1; y <= row + 1; ++y)
        for (int x = column - 1; x <= column + 1; ++x) cells.push_back(terminal.screen().at(x, y));
    return cells;
}

bool blue(std::uint32_t c) {
    const int r = static_cast<int>(c >> 16 & 0xFF), g = static_cast<int>(c >> 8 & 0xFF),
              bl = static_cast<int>(c & 0xFF);
    return bl > r + 40 && bl > g + 40;
}

bool dark(std::uint32_t c) {
    return (c >> 16 & 0xFF) < 0x20 && (c >> 8 & 0xFF) < 0x20 && (c & 0xFF) < 0x20;
}

// Whether the cells show nothing but (near) black.
bool all_dark(const std::vector<Cell>& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const Cell& c) {
        return dark(c.bg) && (c.symbol == U' ' || dark(c.fg));
    });
}

bool any_blue(const std::vector<Cell>& cells) {
    return std::any_of(cells.begin(), cells.end(), [](const Cell& c) {
        return blue(c.bg) || (c.symbol != U' ' && blue(c.fg));
    });
}

std::size_t distinct(std::vector<Cell> cells) {
    std::vector<Cell> seen;
    for (const Cell& c : cells)
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    return seen.size();
}

// Legibility where the picture alone shows the circles (240 x 80): the
// computer's close dots become an even fill, the player's hatch keeps its
// lattice of symbols, an empty cell is black, and the cursor dot shows on
// its cell.
TEST(Painter, TheSidesCirclesTheEmptyCellsAndTheCursorAreToldApart) {
    for (Adapter adapter : {Adapter::vga, Adapter::ega, Adapter::herc}) {
        SCOPED_TRACE(pc::adapter_name(adapter));
        DrawnBoard b(adapter);
        const TerminalModel terminal = fresh(TermMode::symbols, large);
        int hatched = 0, dotted = 0;
        for (int i = 2; i <= b.board.ncircs; ++i) {
            const std::vector<Cell> cells = middle_of(terminal, b.board, i, large);
            if (b.board.xy[i].f == b.board.pf2) {
                ++dotted;
                EXPECT_EQ(distinct(cells), 1u) << "dotted cell " << i;
                EXPECT_NE(cells[4].bg, 0u) << "dotted cell " << i;
            } else if (b.board.xy[i].f == b.board.pf1) {
                ++hatched;
                EXPECT_GE(distinct(cells), 3u) << "hatched cell " << i;
            } else {
                EXPECT_TRUE(all_dark(cells)) << "empty cell " << i;
            }
        }
        EXPECT_EQ(hatched, 2);
        EXPECT_EQ(dotted, 2);
        ASSERT_EQ(b.board.icirc, 1);
        const std::vector<Cell> cursor = middle_of(terminal, b.board, 1, large);
        EXPECT_FALSE(all_dark(cursor));
        if (adapter != Adapter::herc) {
            EXPECT_TRUE(any_blue(cursor));
        }
    }
}

// At 80 x 24 and 160 x 50, where a circle is about two and five rows tall,
// each side's circles have a look of their own and the cursor a cell of its
// own: told apart at the circles' centres in 24-bit and in 256 colours, on
// every adapter.
TEST(Painter, BelowSixRowsACircleTheSidesAndTheCursorHaveCharactersOfTheirOwn) {
    for (const TermSize small : {TermSize{80, 24, 0, 0}, wide})
        for (Adapter adapter : {Adapter::vga, Adapter::ega, Adapter::herc}) {
            for (bool truecolour : {true, false}) {
                SCOPED_TRACE(std::string(pc::adapter_name(adapter)) +
                             (truecolour ? " 24-bit " : " 256 ") + std::to_string(small.columns));
                DrawnBoard b(adapter);
                const host::Screen screen = pc::current_screen();
                const std::uint32_t ink = terminal_colour(screen.palette[1], truecolour);
                const std::uint32_t white = terminal_colour(screen.palette[b.white()], truecolour);
                Painter painter(TermMode::symbols, truecolour, small);
                TerminalModel terminal(small.columns, small.rows);
                terminal.apply(painter.show(screen));
                const CellRect area = picture_area(small);
                auto centre = [&](int cell) {
                    const onecirc& c = b.board.xy[cell];
                    return terminal.screen().at(area.left + c.x * area.columns / (getmaxx() + 1),
                                                area.top + c.y * area.rows / (getmaxy() + 1));
                };
                for (int i = 2; i <= b.board.ncircs; ++i) {
                    const Cell c = centre(i);
                    if (b.board.xy[i].f == b.board.pf1) {
                        EXPECT_EQ(c.symbol, U'╋') << "hatched cell " << i;
                        EXPECT_EQ(c.fg, ink) << "hatched cell " << i;
                        EXPECT_NE(c.bg, ink) << "hatched cell " << i;
                    } else if (b.board.xy[i].f == b.board.pf2) {
                        EXPECT_EQ(c.symbol, U'·') << "dotted cell " << i;
                        EXPECT_EQ(c.bg, ink) << "dotted cell " << i;
                    } else {
                        EXPECT_NE(c.symbol, U'╋') << "empty cell " << i;
                        EXPECT_NE(c.symbol, U'·') << "empty cell " << i;
                        EXPECT_NE(c.bg, ink) << "empty cell " << i;
                    }
                }
                // The cursor: a dot in its fill on the outline's colour, on an
                // empty cell (a solid dot) and on an occupied one (a black dot).
                EXPECT_EQ(centre(1), (Cell{U'●', ink, white}));
                const int hatched = [&] {
                    for (int i = 1; i <= b.board.ncircs; ++i)
                        if (b.board.xy[i].f == b.board.pf1) return i;
                    return 0;
                }();
                movecursor2(&b.board, static_cast<int16>(hatched));
                terminal.apply(painter.show(pc::current_screen()));
                EXPECT_EQ(centre(hatched), (Cell{U'●', terminal_colour(0, truecolour), white}));
                EXPECT_NE(centre(1).symbol, U'●');
            }
        }
}

// A take-back draws the cells again without the cursor's dot, and the PC
// still reports the empty dot that was on the player's placement (its
// inside is as drawn): no cursor shows there, at 80 x 24 nor in ASCII.
TEST(Painter, NoCursorShowsWhereATakeBackLeftAnEmptyDot) {
    const TermSize small{80, 24, 0, 0};
    for (const bool ascii : {false, true}) {
        SCOPED_TRACE(ascii ? "ascii" : "symbols");
        DrawnBoard b(Adapter::vga);
        circarray old{};
        movecursor2(&b.board, 8);
        ASSERT_EQ(playermove(&b.board, &old), 1);
        b.board = old;
        drawcircs(&b.board);
        Painter painter(TermMode::symbols, Colours::direct, small, ascii);
        TerminalModel terminal(small.columns, small.rows);
        terminal.apply(painter.show(pc::current_screen()));
        for (int row = 0; row < small.rows; ++row) {
            for (int column = 0; column < small.columns; ++column) {
                const char32_t c = terminal.screen().at(column, row).symbol;
                EXPECT_TRUE(c != U'●' && c != U'o') << "a cursor at " << column << "," << row;
            }
        }
    }
}

// ASCII has no symbols to show the patterns with: the board is drawn from
// a few characters chosen for its shape, the same way at every size, and
// nothing beyond ASCII is sent. Around every circle only those characters
// show; its middle tells whose it is (or the cursor); two circles side by
// side are parted by one "|".
TEST(Painter, InAsciiTheBoardIsAFewCharactersChosenForItsShapeAtEverySize) {
    const std::u32string outline = U"/\\_-|()";
    const std::u32string allowed = outline + U" +.o";
    for (Adapter adapter : {Adapter::vga, Adapter::ega, Adapter::herc}) {
        for (const TermSize size :
             {TermSize{80, 24, 0, 0}, TermSize{100, 40, 0, 0}, wide, TermSize{200, 60, 0, 0}}) {
            SCOPED_TRACE(std::string(pc::adapter_name(adapter)) + " " +
                         std::to_string(size.columns) + "x" + std::to_string(size.rows));
            DrawnBoard b(adapter);
            Painter painter(TermMode::symbols, Colours::palette, size, true);
            const std::string bytes = painter.show(pc::current_screen());
            EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
            TerminalModel terminal(size.columns, size.rows);
            terminal.apply(bytes);
            const CellRect area = picture_area(size);
            const double w = (getmaxx() + 1.0) / area.columns;
            const double h = (getmaxy() + 1.0) / area.rows;
            const int r = b.board.r;
            const int ry = aspectradius(static_cast<int16>(r));
            auto column_of = [&](double x) { return area.left + static_cast<int>(x / w); };
            auto row_of = [&](double y) { return area.top + static_cast<int>(y / h); };

            for (int row = area.top; row < area.top + area.rows; ++row) {
                for (int column = area.left; column < area.left + area.columns; ++column) {
                    const double x = (column - area.left + 0.5) * w;
                    const double y = (row - area.top + 0.5) * h;
                    const bool near =
                        std::any_of(b.board.xy + 1, b.board.xy + 89, [&](const onecirc& c) {
                            return std::hypot((x - c.x) / r, (y - c.y) / ry) < 1.2;
                        });
                    const char32_t shown = terminal.screen().at(column, row).symbol;
                    if (near) {
                        EXPECT_NE(allowed.find(shown), std::u32string::npos)
                            << "at " << column << "," << row;
                    }
                }
            }
            for (int i = 1; i <= b.board.ncircs; ++i) {
                const onecirc& c = b.board.xy[i];
                const char32_t expected = i == b.board.icirc   ? U'o'
                                          : c.f == b.board.pf1 ? U'+'
                                          : c.f == b.board.pf2 ? U'.'
                                                               : U' ';
                EXPECT_EQ(terminal.screen().at(column_of(c.x + 0.5), row_of(c.y + 0.5)).symbol,
                          expected)
                    << "the middle of cell " << i;
                // Its right-hand neighbour: one "|" between the two.
                const int next = c.n[0];
                if (next == 0) continue;
                std::u32string between;
                for (int x = column_of(c.x + 0.5) + 1; x < column_of(b.board.xy[next].x + 0.5);
                     ++x) {
                    const char32_t shown = terminal.screen().at(x, row_of(c.y + 0.5)).symbol;
                    if (outline.find(shown) != std::u32string::npos) between += shown;
                }
                EXPECT_TRUE(between == U"|") << "between cells " << i << " and " << next;
            }
        }
    }
}

TEST(Painter, TheSmallPrintIsTextOnItsRow) {
    DrawnBoard b(Adapter::vga);
    topmessage("You go first. It's your turn.");
    Painter painter(TermMode::symbols, true, wide);
    TerminalModel terminal(wide.columns, wide.rows);
    terminal.apply(painter.show(pc::current_screen()));
    // The message line on the last row, the panels' labels and both scores.
    EXPECT_NE(terminal.row_text(49).find("You go first. It's your turn."), std::string::npos);
    EXPECT_NE(terminal.row_text(10).find("PLAYER"), std::string::npos);
    EXPECT_NE(terminal.row_text(10).find("PC"), std::string::npos);
    const std::string scores = terminal.row_text(8);
    EXPECT_EQ(std::count(scores.begin(), scores.end(), '2'), 2) << scores;
    // A new message replaces the old one on that row and sends little.
    topmessage("PC's turn....");
    const std::string bytes = painter.show(pc::current_screen());
    terminal.apply(bytes);
    EXPECT_NE(terminal.row_text(49).find("PC's turn...."), std::string::npos);
    EXPECT_EQ(terminal.row_text(49).find("You go"), std::string::npos);
    EXPECT_LT(bytes.size(), 600u);
    EXPECT_EQ(terminal.screen(), fresh(TermMode::symbols).screen());
}

TEST(Painter, TheTextPageIsTextAndAPrintSendsItsRow) {
    korvane::testing::EmulatedPc::Options o;
    o.graphics = false;
    korvane::testing::EmulatedPc pc(o);
    printf("\nKORVANE Version 0.93");
    Painter painter(TermMode::symbols, true, wide);
    TerminalModel terminal(wide.columns, wide.rows);
    terminal.apply(painter.show(pc::current_screen()));
    EXPECT_EQ(terminal.row_text(1).substr(0, 21), "KORVANE Version 0.93 ");
    printf(".");
    const std::string dot = painter.show(pc::current_screen());
    terminal.apply(dot);
    EXPECT_EQ(terminal.row_text(1).substr(0, 21), "KORVANE Version 0.93.");
    EXPECT_EQ(moves(dot), 1);
    EXPECT_LT(dot.size(), 40u);
    EXPECT_EQ(painter.final_page(), "\nKORVANE Version 0.93.\n");
    EXPECT_EQ(painter.pointer_area(), (CellRect{0, 0, 80, 25}));
}

TEST(Painter, BetweenTextAndGraphicsAndAfterAResizeTheScreenIsAsFresh) {
    DrawnBoard b(Adapter::ega);
    Painter painter(TermMode::symbols, true, wide);
    TerminalModel terminal(wide.columns, wide.rows);
    terminal.apply(painter.show(pc::current_screen()));
    restorecrtmode();
    printf("\nThanks for playing");
    terminal.apply(painter.show(pc::current_screen()));
    EXPECT_EQ(terminal.screen(), fresh(TermMode::symbols).screen());
    setgraphmode(getgraphmode());
    drawcircs(&b.board);
    terminal.apply(painter.show(pc::current_screen()));
    EXPECT_EQ(terminal.screen(), fresh(TermMode::symbols).screen());
    EXPECT_EQ(painter.pointer_area(), (CellRect{13, 0, 133, 50}));

    const TermSize smaller{100, 40, 0, 0};
    TerminalModel resized(smaller.columns, smaller.rows);
    resized.apply(painter.refit(smaller));
    EXPECT_EQ(resized.screen(), fresh(TermMode::symbols, smaller).screen());
    EXPECT_EQ(painter.pointer_area(), (CellRect{0, 1, 100, 38}));
}

// A line of the program's own takes the terminal's bottom row, the picture
// (its message line too) fitted above it, and keeps it through the screens
// after it and a resize; the text page gives up its row there.
TEST(Painter, ANoticeHasTheBottomRowAndThePictureFitsAboveIt) {
    const std::string line = "korvane: the recording ends here, the game waiting: a key ends it";
    const auto row_of = [](const std::string& text, int columns) {
        return text.substr(0, static_cast<std::size_t>(columns)) +
               std::string(static_cast<std::size_t>(std::max(0, columns - int(text.size()))), ' ');
    };
    for (const TermSize& size : {TermSize{80, 24, 0, 0}, TermSize{80, 24, 8, 16}}) {
        for (TermMode mode : {TermMode::symbols, TermMode::sixel, TermMode::kitty}) {
            if ((mode == TermMode::symbols) != (size.cell_width == 0)) continue;
            SCOPED_TRACE(mode_name(mode));
            DrawnBoard b(Adapter::vga);
            topmessage("Switched to Level 4");
            Painter painter(mode, true, size);
            TerminalModel terminal(size.columns, size.rows);
            terminal.apply(painter.show(pc::current_screen()));
            terminal.apply(painter.set_notice(line));
            EXPECT_EQ(terminal.row_text(23), row_of(line, 80));
            const CellRect area = painter.pointer_area();
            EXPECT_EQ(area.top + area.rows, 23);
            if (mode == TermMode::symbols) {
                EXPECT_NE(terminal.row_text(22).find("Switched to Level 4"), std::string::npos);
            }

            // A change sends only itself, and leaves what a fresh drawing
            // with the notice shows.
            movecursor(&b.board, 0);
            terminal.apply(painter.show(pc::current_screen()));
            EXPECT_EQ(terminal.row_text(23), row_of(line, 80));
            Painter again(mode, true, size);
            TerminalModel fresh_terminal(size.columns, size.rows);
            fresh_terminal.apply(again.set_notice(line));
            fresh_terminal.apply(again.show(pc::current_screen()));
            EXPECT_EQ(terminal.screen(), fresh_terminal.screen());

            const TermSize narrow{50, 30, size.cell_width, size.cell_height};
            TerminalModel resized(narrow.columns, narrow.rows);
            resized.apply(painter.refit(narrow));
            EXPECT_EQ(resized.row_text(29), row_of(line, 50));
        }
    }

    korvane::testing::EmulatedPc::Options o;
    o.graphics = false;
    korvane::testing::EmulatedPc pc(o);
    for (int row = 1; row <= 25; ++row) printf("\nrow %d", row);
    const TermSize size{80, 24, 0, 0};
    Painter painter(TermMode::symbols, true, size);
    TerminalModel terminal(size.columns, size.rows);
    terminal.apply(painter.show(pc::current_screen()));
    terminal.apply(painter.set_notice(line));
    EXPECT_EQ(terminal.row_text(22), row_of("row 23", 80));
    EXPECT_EQ(terminal.row_text(23), row_of(line, 80));
}

TEST(Painter, PicturesSendOnlyTheTilesThatChanged) {
    const TermSize cells{160, 50, 8, 16};
    for (TermMode mode : {TermMode::sixel, TermMode::kitty}) {
        SCOPED_TRACE(mode_name(mode));
        DrawnBoard b(Adapter::vga);
        Painter painter(mode, true, cells);
        TerminalModel terminal(cells.columns, cells.rows);
        const std::string first = painter.show(pc::current_screen());
        terminal.apply(first);
        const int all = terminal.pictures();
        // 131 x 49 cells in tiles of 16 columns and (sixel: 3, kitty: 2) rows.
        EXPECT_EQ(all, 9 * (mode == TermMode::sixel ? 17 : 25));
        movecursor(&b.board, 0);
        const std::string move = painter.show(pc::current_screen());
        terminal.apply(move);
        const int sent = terminal.pictures() - all;
        EXPECT_GE(sent, 1);
        EXPECT_LE(sent, 4);  // the two cells, each in at most two tiles
        EXPECT_LT(move.size() * 10, first.size());
    }
}

}  // namespace
}  // namespace korvane::term
