// The terminal's input bytes as keys, mouse reports and replies: a table of
// byte sequences, fed whole, byte by byte and with a bare ESC left to expire.
#include "host/terminal_input.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::host {

// How gtest shows an event that differs.
void PrintTo(const TermEvent& e, std::ostream* out) {
    switch (e.kind) {
        // A key without a character has ascii 0 and is told by its scan code alone, so the cursor
        // key for ESC [ A prints as key(0,72), while a typed g, which is expected without a scan
        // code, prints as key(103,0).
        case TermEvent::Kind::key:
            *out << (e.alt ? "alt+" : "") << "key(" << e.key.ascii << "," << e.key.scan << ")";
            return;
        case TermEvent::Kind::mouse:
            *out << "mouse(b" << e.button << " " << e.column << "," << e.row << " a"
                 << static_cast<int>(e.action) << ")";
            return;
        // Only the kind is printed here. Two replies that differ in their parameters, cell size or
        // ok flag look alike in a failure message, so the case's name and bytes have to tell them
        // apart.
        default:
            *out << "reply(kind " << static_cast<int>(e.kind) << ")";
    }
}

namespace {

// The kind is not set, so this leans on a fresh TermEvent being a key event without Alt.
TermEvent key(int ascii, int scan) {
    TermEvent e;
    e.key = PcKey{ascii, scan};
    return e;
}

TermEvent alt_key(int ascii, int scan) {
    TermEvent e = key(ascii, scan);
    e.alt = true;
    return e;
}

// The column and row are those of the report, counted from 1, with nothing subtracted. The button
// is the low two bits of the report's first number: 18 is 2 plus 16 for a modifier, so button 2,
// and 35 is 32 for motion plus 3 for no button held.
TermEvent mouse(int button, int column, int row, TermEvent::Action action) {
    TermEvent e;
    e.kind = TermEvent::Kind::mouse;
    e.button = button;
    e.column = column;
    e.row = row;
    e.action = action;
    return e;
}

TermEvent attributes(std::vector<int> parameters) {
    TermEvent e;
    e.kind = TermEvent::Kind::device_attributes;
    e.parameters = std::move(parameters);
    return e;
}

// The bytes are what the terminal sends, and the events are all that may come of them, in that
// order; input that is dropped shows up only as an event that is not listed.
struct Case {
    const char* name;
    std::string bytes;
    std::vector<TermEvent> events;
};

using A = TermEvent::Action;

// Each case must end with the parser holding nothing back, because one test below joins all of
// them into a single stream. A case ending in a bare ESC would pass on its own, where expiry
// follows, but joined to a next case starting with g it would turn into Alt+g.
const std::vector<Case> cases = {
    {"letters as typed", "gG?", {key('g', 0), key('G', 0), key('?', 0)}},
    {"Enter is CR", "\r", {key(13, 28)}},
    {"Backspace as DEL and BS", "\x7f\x08", {key(8, 14), key(8, 14)}},
    {"Tab and Shift+Tab", "\t\x1b[Z", {key(9, 15), key(0, 15)}},
    {"Ctrl+letter", "\x01\x1a", {key(1, 0), key(26, 0)}},
    {"cursor keys, normal mode",
     "\x1b[A\x1b[B\x1b[C\x1b[D",
     {key(0, 72), key(0, 80), key(0, 77), key(0, 75)}},
    {"cursor keys, application mode", "\x1bOA\x1bOD", {key(0, 72), key(0, 75)}},
    {"cursor key with a modifier", "\x1b[1;5C", {key(0, 77)}},
    {"Home and End, three spellings",
     "\x1b[H\x1b[1~\x1bOF\x1b[4~",
     {key(0, 71), key(0, 71), key(0, 79), key(0, 79)}},
    {"editing keys",
     "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
     {key(0, 82), key(0, 83), key(0, 73), key(0, 81)}},
    {"F1..F4 as SS3", "\x1bOP\x1bOS", {key(0, 59), key(0, 62)}},
    {"F5, F10, F11, F12",
     "\x1b[15~\x1b[21~\x1b[23~\x1b[24~",
     {key(0, 63), key(0, 68), key(0, 133), key(0, 134)}},
    {"Alt+key is the key, with Alt", "\x1bg", {alt_key('g', 0)}},
    {"Alt+Ctrl+key", "\x1b\x04", {alt_key(4, 0)}},
    {"ESC ESC: the first is the key", "\x1b\x1b[A", {key(27, 1), key(0, 72)}},
    {"UTF-8 beyond ASCII is dropped",
     "a\xc3\xa9"
     "b\xe2\x82\xac",
     {key('a', 0), key('b', 0)}},
    {"a Latin-1 byte is one character", "\xe9q q", {key('q', 0), key(' ', 0), key('q', 0)}},
    {"bytes that start no UTF-8 sequence are one character each",
     "\x80\xc0\xafx\xf8y\xed\xa0\x80z",
     {key('x', 0), key('y', 0), key('z', 0)}},
    {"a cut-off UTF-8 sequence before ASCII", "\xe2\x82q", {key('q', 0)}},
    {"four-byte UTF-8 is dropped whole", "\xf0\x9f\x98\x80k", {key('k', 0)}},
    {"unknown CSI dropped whole", "\x1b[99zq", {key('q', 0)}},
    {"malformed CSI dropped up to the bad byte", "\x1b[12\x01x", {key(1, 0), key('x', 0)}},
    {"SGR press and release",
     "\x1b[<0;10;5M\x1b[<0;10;5m",
     {mouse(0, 10, 5, A::press), mouse(0, 10, 5, A::release)}},
    {"SGR right button, modifiers ignored", "\x1b[<18;3;4M", {mouse(2, 3, 4, A::press)}},
    {"SGR motion without a button", "\x1b[<35;100;40M", {mouse(3, 100, 40, A::motion)}},
    {"SGR drag", "\x1b[<32;7;8M", {mouse(0, 7, 8, A::motion)}},
    {"SGR wheel and extra buttons are dropped",
     "\x1b[<64;7;8M\x1b[<65;7;8M\x1b[<128;7;8M\x1b[<129;7;8mx",
     {key('x', 0)}},
    {"SGR drag with the right button, release with Shift",
     "\x1b[<34;50;20M\x1b[<6;50;20m",
     {mouse(2, 50, 20, A::motion), mouse(2, 50, 20, A::release)}},
    {"SGR report off the grid (column 0) is dropped", "\x1b[<0;0;5Mk", {key('k', 0)}},
    {"F6..F9, Insert and Delete as the PC has them",
     "\x1b[17~\x1b[20~\x1b[2~\x1b[3~",
     {key(0, 64), key(0, 67), key(0, 82), key(0, 83)}},
    {"an endless control sequence is dropped",
     "\x1b[" + std::string(80, '1') + "Ag",
     {key('g', 0)}},
    {"keys before, between and after a reply",
     "a\x1b[?1;2c\x1b[6;16;8tb",
     {key('a', 0), attributes({1, 2}),
      [] {
          // The reply gives the height before the width: 6;16;8 is a cell 16 pixels high and 8
          // wide, kept in row and column in that order.
          TermEvent e;
          e.kind = TermEvent::Kind::cell_size;
          e.column = 8;
          e.row = 16;
          return e;
      }(),
      key('b', 0)}},
    {"SGR report with a missing field is dropped", "\x1b[<0;7MZ", {key('Z', 0)}},
    {"device attributes with sixels", "\x1b[?62;4;22c", {attributes({62, 4, 22})}},
    {"kitty reply OK", "\x1b_Gi=31;OK\x1b\\", {[] {
         TermEvent e;
         e.kind = TermEvent::Kind::kitty_reply;
         // Only the OK after the semicolon counts here; the image number 31 has no place in the
         // expected event.
         e.ok = true;
         return e;
     }()}},
    {"cell size reply", "\x1b[6;20;10t", {[] {
         TermEvent e;
         e.kind = TermEvent::Kind::cell_size;
         e.column = 10;
         e.row = 20;
         return e;
     }()}},
};

// The expiry at the end stands for a pause in the input, and brings out whatever the parser was
// still holding, such as a last ESC. Without it those bytes would be missing from the events.
std::vector<TermEvent> whole(const std::string& bytes) {
    InputParser parser;
    std::vector<TermEvent> out;
    parser.feed(bytes, out);
    parser.expire(out);
    return out;
}

// This cuts every sequence at every possible place. Expiry comes only after the last byte: between
// bytes it would turn the ESC that opens a sequence into a key of its own.
std::vector<TermEvent> byte_by_byte(const std::string& bytes) {
    InputParser parser;
    std::vector<TermEvent> out;
    for (char c : bytes) parser.feed(std::string(1, c), out);
    parser.expire(out);
    return out;
}

TEST(InputParser, TableFedWhole) {
    for (const Case& c : cases) EXPECT_EQ(whole(c.bytes), c.events) << c.name;
}

TEST(InputParser, TableFedByteByByte) {
    for (const Case& c : cases) EXPECT_EQ(byte_by_byte(c.bytes), c.events) << c.name;
}

TEST(InputParser, SplitSequenceWaitsForItsRest) {
    InputParser parser;
    std::vector<TermEvent> out;
    // The cut falls inside the column number, so the parser has to keep the digit 1 and join it to
    // the 2 that follows, giving column 12.
    parser.feed("\x1b[<0;1", out);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(parser.pending());
    parser.feed("2;9M", out);
    EXPECT_EQ(out, (std::vector<TermEvent>{mouse(0, 12, 9, A::press)}));
    EXPECT_FALSE(parser.pending());
}

TEST(InputParser, BareEscapeIsTheKeyOnlyOnceItExpires) {
    InputParser parser;
    std::vector<TermEvent> out;
    parser.feed("\x1b", out);
    EXPECT_TRUE(out.empty());
    // The bytes so far could still open a longer sequence, so no event is given, and pending() is
    // how a caller learns that there is something to expire.
    ASSERT_TRUE(parser.pending());
    parser.expire(out);
    EXPECT_EQ(out, (std::vector<TermEvent>{key(27, 1)}));
    EXPECT_FALSE(parser.pending());
}

TEST(InputParser, ExpiredIncompleteSequenceIsWhatWasTyped) {
    // Esc and '[' typed by hand, nothing after them.
    InputParser parser;
    std::vector<TermEvent> out;
    parser.feed("\x1b[", out);
    EXPECT_TRUE(out.empty());
    parser.expire(out);
    // Two separate keys in the order typed, not Alt+[, although an ESC directly followed by g is
    // read as Alt+g.
    EXPECT_EQ(out, (std::vector<TermEvent>{key(27, 1), key('[', 0)}));
}

TEST(InputParser, OverlongReplyIsSkippedToItsEnd) {
    InputParser parser;
    std::vector<TermEvent> out;
    parser.feed("\x1b_G" + std::string(5000, 'x'), out);
    parser.feed(std::string(300, 'y') + "\x1b", out);  // ST split after its ESC
    // The backslash completes the terminator begun by the ESC of the previous piece. Were that ESC
    // forgotten between feeds, the backslash or the ESC would come out as a key, or the q would be
    // swallowed with the rest of the reply.
    parser.feed("\\q", out);
    EXPECT_EQ(out, (std::vector<TermEvent>{key('q', 0)}));
}

TEST(InputParser, OverlongReplyThatNeverEndsIsOverOnceInputPauses) {
    InputParser parser;
    std::vector<TermEvent> out;
    parser.feed("\x1bP" + std::string(5000, 'z'), out);
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(parser.pending());
    // Unlike the short ESC [ above, which expires into the keys typed, a reply this long is thrown
    // away without a trace.
    parser.expire(out);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(parser.pending());
    // An ordinary key shows that the skipping has really ended; a parser still inside the reply
    // would swallow it.
    parser.feed("g", out);
    EXPECT_EQ(out, (std::vector<TermEvent>{key('g', 0)}));
}

// Every case of the table one after the other, cut into pieces at random
// places (as a slow link delivers them), gives the events of the whole.
TEST(InputParser, AnySplitOfTheWholeTableGivesTheSameEvents) {
    std::string all;
    std::vector<TermEvent> want;
    for (const Case& c : cases) {
        all += c.bytes;
        want.insert(want.end(), c.events.begin(), c.events.end());
    }
    // Checks first that no case disturbs its neighbour when nothing is cut, so that a failure in
    // the loop below can only come from the cutting.
    ASSERT_EQ(whole(all), want);
    // The fixed seed makes the cuts repeat from one execution to the next, so a failing run number
    // can be found again.
    std::mt19937 random(12);
    for (int run = 0; run < 200; ++run) {
        InputParser parser;
        std::vector<TermEvent> out;
        std::size_t at = 0;
        while (at < all.size()) {
            const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, 9)(random);
            // substr stops at the end of the stream, so a last piece drawn too long is simply
            // shorter, and the position may then pass the end and finish the loop.
            parser.feed(std::string_view(all).substr(at, piece), out);
            at += piece;
        }
        parser.expire(out);
        ASSERT_EQ(out, want) << "run " << run;
    }
}

// Random streams drawn mostly from the bytes sequences are made of: however
// they are cut, the events are those of the whole stream.
TEST(InputParser, RandomStreamsGiveTheSameEventsHoweverTheyAreCut) {
    // Characters that are repeated are drawn more often, above all ESC, [ and the semicolon, so
    // that many sequences get started and many are broken off.
    const std::string alphabet =
        "\x1b\x1b\x1b[[[<;;;0123456789MmABCDHFPQRS~tcZO_P]\\\a?gq\r\x7f\xc3\xa9\xe2";
    std::mt19937 random(7);
    for (int run = 0; run < 400; ++run) {
        std::string stream;
        const int length = std::uniform_int_distribution<int>(1, 300)(random);
        for (int i = 0; i < length; ++i) {
            // About one byte in eight can have any value, NUL and stray UTF-8 bytes included.
            stream += random() % 8 == 0 ? static_cast<char>(random() % 256)
                                        : alphabet[random() % alphabet.size()];
        }
        // About a quarter of the streams get an overlong reply in the middle, possibly inside
        // another sequence. It brings no terminator, so it ends by what happens to follow it or by
        // the expiry.
        if (random() % 4 == 0) stream.insert(stream.size() / 2, "\x1b_G" + std::string(4100, 'x'));
        // The expected events come from the same parser, so this test proves only that cutting
        // changes nothing; whether the events are right is for the table to show.
        const std::vector<TermEvent> want = whole(stream);
        InputParser parser;
        std::vector<TermEvent> out;
        for (std::size_t at = 0; at < stream.size();) {
            const std::size_t piece = std::uniform_int_distribution<std::size_t>(1, 12)(random);
            parser.feed(std::string_view(stream).substr(at, piece), out);
            at += piece;
        }
        parser.expire(out);
        ASSERT_EQ(out, want) << "run " << run;
        // Whatever a stream broke off in, one expiry has to leave nothing waiting.
        EXPECT_FALSE(parser.pending());
    }
}

}  // namespace
}  // namespace korvane::host
