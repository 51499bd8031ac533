// Which way the terminal is drawn: its answers to the start-up queries,
// what its environment names it, and --term-mode.
#include "term/mode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal_input.h"

namespace korvane::term {
namespace {

// The replies of a terminal as bytes, through the parser, into abilities.
struct Answer {
    // Starts as what the caller passed in, then take_replies adds what the terminal said.
    TermAbilities abilities;
    // Comes out true when the bytes held the attributes reply (ESC [ ? ... c), false when there
    // were none at all.
    bool done = false;
    // The events that were no replies, such as keys typed meanwhile, in their order.
    std::vector<TermEvent> rest;
};

Answer answer(const std::string& bytes, TermAbilities abilities = {}) {
    host::InputParser parser;
    std::vector<TermEvent> events;
    parser.feed(bytes, events);
    Answer a;
    a.abilities = abilities;
    a.rest = take_replies(events, a.abilities, a.done);
    return a;
}

TEST(Mode, TheTerminalsAnswersChooseTheMode) {
    // In the attributes reply the first number is the terminal's class, and a 4 means sixels only
    // after it: ?63;4;22 chooses sixel, ?4;6 does not.
    struct Case {
        const char* name;
        std::string replies;
        TermMode mode;
    } cases[] = {
        {"kitty: the graphics query answered OK", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c",
         TermMode::kitty},
        {"kitty refused, sixels in the attributes", "\x1b_Gi=31;ENOTSUPPORTED\x1b\\\x1b[?63;4;22c",
         TermMode::sixel},
        {"xterm as a VT340", "\x1b[6;20;10t\x1b[?63;1;2;4;6;9;15;16;22;28c", TermMode::sixel},
        {"the class alone is no feature: 4 first means nothing", "\x1b[?4;6c", TermMode::symbols},
        {"neither", "\x1b[?62;22c", TermMode::symbols},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The environment would say kitty: the terminal's own answer wins.
        TermAbilities env;
        env.env_kitty = true;
        const Answer a = answer(c.replies, env);
        EXPECT_TRUE(a.done);
        // Each reply must be used up, or it would reach the game as typed keys.
        EXPECT_TRUE(a.rest.empty());
        // nullopt stands for no forced mode. With env_kitty set in each case, the sixel and
        // symbols rows pass only if a finished answer overrules the environment.
        EXPECT_EQ(choose_mode(std::nullopt, a.abilities), c.mode);
    }
}

TEST(Mode, WithoutAnAnswerTheEnvironmentDecides) {
    const Answer none = answer("");
    EXPECT_FALSE(none.done);
    // Two copies, so that each hint from the environment is tried without the other.
    TermAbilities kitty = none.abilities, sixel = none.abilities;
    kitty.env_kitty = true;
    sixel.env_sixel = true;
    EXPECT_EQ(choose_mode(std::nullopt, kitty), TermMode::kitty);
    EXPECT_EQ(choose_mode(std::nullopt, sixel), TermMode::sixel);
    EXPECT_EQ(choose_mode(std::nullopt, none.abilities), TermMode::symbols);
    // A kitty answer without the attributes after it still counts.
    EXPECT_EQ(choose_mode(std::nullopt, answer("\x1b_Gi=31;OK\x1b\\").abilities), TermMode::kitty);
}

TEST(Mode, ForcedModeWinsOverEverything) {
    // This terminal offers both kitty graphics and sixels (the 4 after the class), so forcing
    // symbols or sixel has a better-placed rival to beat.
    const Answer kitty = answer("\x1b_Gi=31;OK\x1b\\\x1b[?62;4c");
    for (TermMode forced : {TermMode::symbols, TermMode::sixel, TermMode::kitty}) {
        EXPECT_EQ(choose_mode(forced, kitty.abilities), forced);
        // The names must read back to the same mode.
        EXPECT_EQ(mode_named(mode_name(forced)), forced);
    }
    EXPECT_EQ(mode_named("ascii"), std::nullopt);
}

TEST(Mode, KeysTypedDuringTheQueriesAreKeptInOrderAndTheCellSizeTaken) {
    // Two keys stand between the replies and one before them: g, the cell size, Up, h, then the
    // attributes that finish the answer. The size reply gives height before width, so 6;32;16 is a
    // cell 16 wide and 32 high.
    const Answer a = answer("g\x1b[6;32;16t\x1b[Ah\x1b[?1;2c");
    EXPECT_TRUE(a.done);
    EXPECT_EQ(a.abilities.cell_width, 16);
    EXPECT_EQ(a.abilities.cell_height, 32);
    ASSERT_EQ(a.rest.size(), 3u);
    EXPECT_EQ(a.rest[0].key, (host::PcKey{'g', 0}));
    // The Up arrow has no character, so its first value is 0 and the second is the PC's scan code,
    // 72.
    EXPECT_EQ(a.rest[1].key, (host::PcKey{0, 72}));
    EXPECT_EQ(a.rest[2].key, (host::PcKey{'h', 0}));
}

TEST(Mode, TheEnvironmentThroughTheTerminalDatabase) {
    // Builds an array like environ, which is ended by a null pointer; the vector is taken by value
    // so that the terminator can be added here.
    auto from = [](std::vector<const char*> env) {
        env.push_back(nullptr);
        return abilities_from_environment(const_cast<char**>(env.data()));
    };
    EXPECT_TRUE(from({"TERM=xterm-kitty"}).env_kitty);
    EXPECT_TRUE(from({"TERM=mlterm"}).env_sixel);
    // The same TERM is tried without and with COLORTERM, which shows that the 24-bit colour below
    // comes from COLORTERM alone.
    const TermAbilities console = from({"TERM=linux"});
    EXPECT_FALSE(console.env_kitty || console.env_sixel || console.env_truecolour);
    EXPECT_TRUE(from({"TERM=linux", "COLORTERM=truecolor"}).env_truecolour);
    EXPECT_TRUE(from({"TERM=screen", "COLORTERM=24bit"}).env_truecolour);
}

TEST(Mode, ColoursAre24BitWhenTheTerminalHasThemOrDrawsPictures) {
    TermAbilities plain;
    // With terminfo_colours left at its default the palette is chosen, while an explicit 0 further
    // down gives basic: a count that is not known differs from an entry without colours.
    EXPECT_EQ(colours_for(TermMode::symbols, plain), Colours::palette);
    EXPECT_EQ(colours_for(TermMode::sixel, plain), Colours::direct);
    EXPECT_EQ(colours_for(TermMode::kitty, plain), Colours::direct);
    TermAbilities eight = plain;
    eight.terminfo_colours = 8;
    EXPECT_EQ(colours_for(TermMode::symbols, eight), Colours::basic);
    // 16 colours are still too few for the palette, which the test next sees at 256.
    eight.terminfo_colours = 16;
    EXPECT_EQ(colours_for(TermMode::symbols, eight), Colours::basic);
    eight.terminfo_colours = 0;  // an entry that names no colours
    EXPECT_EQ(colours_for(TermMode::symbols, eight), Colours::basic);
    eight.terminfo_colours = 256;
    EXPECT_EQ(colours_for(TermMode::symbols, eight), Colours::palette);
    // The terminal database's word yields to the entry's count, COLORTERM's does not.
    plain.env_truecolour = true;
    EXPECT_EQ(colours_for(TermMode::symbols, plain), Colours::direct);
    plain.terminfo_colours = 8;
    EXPECT_EQ(colours_for(TermMode::symbols, plain), Colours::basic);
    // env_truecolour and the count of 8 are still set, so this flag alone turns basic into direct.
    plain.colorterm_truecolour = true;
    EXPECT_EQ(colours_for(TermMode::symbols, plain), Colours::direct);
}

TEST(Mode, TheLocaleSaysWhetherCharactersAreUtf8) {
    struct Case {
        std::vector<const char*> env;
        bool utf8;
    };
    // LC_ALL comes before LC_CTYPE and that before LANG, and the first one that is set and not
    // empty decides alone: POSIX in LC_ALL hides a UTF-8 LANG, while the empty LC_ALL in the last
    // case is passed over for LC_CTYPE. Both spellings, UTF-8 and utf8, count.
    const std::vector<Case> cases = {
        {{"LANG=en_GB.UTF-8"}, true},
        {{"LANG=C.utf8"}, true},
        {{"LANG=C"}, false},
        {{}, false},
        {{"LC_ALL=POSIX", "LANG=en_US.UTF-8"}, false},
        {{"LC_CTYPE=de_DE.ISO-8859-1", "LANG=de_DE.UTF-8"}, false},
        {{"LC_ALL=", "LC_CTYPE=en_US.UTF-8", "LANG=C"}, true},
    };
    // A copy, because the cases are const and each list needs its null terminator added.
    for (Case c : cases) {
        c.env.push_back(nullptr);
        // The terminator is counted in the size, so a size of 1 is the empty environment, which
        // has no first entry to print.
        EXPECT_EQ(utf8_locale(const_cast<char**>(c.env.data())), c.utf8)
            << (c.env.size() > 1 ? c.env[0] : "(none)");
    }
}

}  // namespace
}  // namespace korvane::term
