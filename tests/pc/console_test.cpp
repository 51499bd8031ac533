// The text page: printing, line breaks, wrapping, scrolling, clearing and
// the cursor; the print trace with its escapes; the rendered page.
#include <gtest/gtest.h>

#include <string>

#include "machine/font.h"
#include "machine/machine.h"
#include "pc/conio.h"
#include "tests/support/emulated_pc.h"

namespace korvane {
namespace {

using testing::EmulatedPc;

// Each test starts an emulated PC in text mode, prints through the console calls and then looks at
// the outcome from several sides. The page is read back as 80-column rows counted from 1, the
// printed characters as one raw string, and the trace as one escaped entry per print. The last
// test goes a step further and compares the rendered pixels with the font.
EmulatedPc::Options text_only() {
    EmulatedPc::Options o;
    o.graphics = false;
    return o;
}

std::string row(int r) {
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the result is an empty
    // string.
    std::string s = pc::text_row(r);
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

TEST(TextPage, LinesStartWithTheirBreaks) {
    EmulatedPc pc(text_only());
    // The count includes the line break: 1 + 20 characters.
    EXPECT_EQ(printf("\nKORVANE Version %s", "0.93"), 21);
    printf("\nType ? during game for help");
    printf(".");
    printf(".");
    EXPECT_EQ(row(1), "");
    EXPECT_EQ(row(2), "KORVANE Version 0.93");
    EXPECT_EQ(row(3), "Type ? during game for help..");
    EXPECT_EQ(pc::text_row(3).size(), 80u);
    EXPECT_EQ(pc.printed(), "\nKORVANE Version 0.93\nType ? during game for help..");
}

TEST(TextPage, WrapsFullRowsAndScrollsAtTheBottom) {
    EmulatedPc pc(text_only());
    printf("%s", std::string(85, 'a').c_str());
    EXPECT_EQ(row(1), std::string(80, 'a'));
    EXPECT_EQ(row(2), "aaaaa");
    // The cursor is on row 2 here, so each leading break puts "line i" on row i, and row 25 fills
    // without a scroll.
    for (int i = 3; i <= 25; ++i) printf("\nline %d", i);
    EXPECT_EQ(row(25), "line 25");
    printf("\nline 26");
    EXPECT_EQ(row(1), "aaaaa");  // the first row scrolled away
    EXPECT_EQ(row(24), "line 25");
    EXPECT_EQ(row(25), "line 26");
}

TEST(TextPage, ClrscrAndGotoxy) {
    EmulatedPc pc(text_only());
    printf("\nsome\nlines");
    clrscr();
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), "") << r;
    printf("top");
    gotoxy(10, 5);
    printf("here");
    gotoxy(1, 1);
    printf("T");
    gotoxy(0, 1);  // off the page: the cursor stays
    gotoxy(81, 3);
    printf("!");
    // "T" left the cursor in column 2 and both bad moves were ignored, so "!" replaces the "o" of
    // "top".
    EXPECT_EQ(row(1), "T!p");
    EXPECT_EQ(row(5), "         here");
}

TEST(TextPage, TraceEscapesEachPrint) {
    EmulatedPc pc(text_only());
    printf("a\tb\n");
    printf("say \"hi\" \\ %d%%", 5);
    printf("\r\x01\xe9");
    // Bytes without a short escape, the carriage return among them, become \x and two upper-case
    // hex digits.
    EXPECT_EQ(pc.events(),
              (std::vector<std::string>{"print \"a\\tb\\n\"", "print \"say \\\"hi\\\" \\\\ 5%\"",
                                        "print \"\\x0D\\x01\\xE9\""}));
    EXPECT_EQ(pc.printed(), "a\tb\nsay \"hi\" \\ 5%\r\x01\xe9");
}

TEST(TextPage, RenderedGreyOnBlackInDoubledCells) {
    EmulatedPc pc(text_only());
    gotoxy(3, 2);
    printf("W");
    const host::Screen s = pc::current_screen();
    ASSERT_EQ(s.width, 640);
    ASSERT_EQ(s.height, 400);
    ASSERT_NE(s.text, nullptr);
    EXPECT_EQ(s.text[80 + 2], 'W');
    EXPECT_EQ(s.palette[7], 0xAAAAAAu);
    int ink = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int p = s.pixels[y * 640 + x];
            // Column 3, row 2 starts at pixel 16,16. The 8 by 8 glyph has each row doubled, so its
            // cell is 16 high.
            const bool inside = x >= 16 && x < 24 && y >= 16 && y < 32;
            const bool on = inside && pc::glyph_pixel('W', x - 16, (y - 16) / 2);
            ASSERT_EQ(p, on ? 7 : 0) << x << "," << y;
            ink += on;
        }
    }
    // A blank glyph would pass the loop above, so some ink is required.
    EXPECT_GT(ink, 0);
}

}  // namespace
}  // namespace korvane
