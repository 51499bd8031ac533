// The executable's options, the host table that decides which host takes
// which, and the --help text and manual page made from them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/host_table.h"
#include "app/options.h"
#include "sdl/sdl_host.h"
#include "term/term_host.h"

namespace korvane::app {
namespace {

// Puts the program's name first, where parse_options expects argv[0], in its own copy of the
// arguments. No null pointer follows the last one, so the count alone marks the end. Tests that
// pass no table get the program's own hosts.
Options parse(std::vector<const char*> args, std::span<const HostRow> hosts = native_hosts()) {
    args.insert(args.begin(), "korvane");
    return parse_options(static_cast<int>(args.size()), args.data(), hosts);
}

std::string_view host_of(const Options& o) {
    return o.host->name;
}

// The file the chosen host's own option `name` names, as its row reads it.
std::string own_file(const Options& o, std::string_view name) {
    for (const OptionRow* row : o.host->options) {
        if (row->name == name) return std::string(row->file(o));
    }
    ADD_FAILURE() << name << " is no option of " << o.host->name;
    return {};
}

SoundSettings sound(const Options& o) {
    return o.own.get<SoundSettings>();
}
CalendarSettings calendar(const Options& o) {
    return o.own.get<CalendarSettings>();
}

TEST(Options, DefaultsAreAWindowOnVgaWithAMouse) {
    const Options o = parse({});
    EXPECT_EQ(host_of(o), "sdl");
    EXPECT_FALSE(o.host_given);
    EXPECT_EQ(o.adapter, pc::Adapter::vga);
    EXPECT_TRUE(o.mouse);
    EXPECT_FALSE(o.help || o.version || sound(o).mute || calendar(o).frozen);
    EXPECT_EQ(o.own.get<sdl::SdlOptions>().scale, 0);
    EXPECT_EQ(calendar(o).epoch, 0);
    EXPECT_EQ(o.fail_alloc, 0);
    EXPECT_TRUE(o.error.empty());
}

TEST(Options, EveryOptionOfEachHostAndTheGamesWordsIgnored) {
    const Options h =
        parse({"--host=headless", "--adapter=herc", "--no-mouse", "game-arg", "--script=in.txt",
               "--trace=t.txt", "--screenshot=s.png", "--epoch=86400", "--frozen-time",
               "--fail-alloc=2", "mute", "--", "--colour=blue", "-x", "--mute"});
    EXPECT_EQ(host_of(h), "headless");
    EXPECT_EQ(h.adapter, pc::Adapter::herc);
    EXPECT_FALSE(h.mouse);
    EXPECT_EQ(own_file(h, "--script"), "in.txt");
    EXPECT_EQ(h.trace, "t.txt");
    EXPECT_EQ(h.screenshot, "s.png");
    EXPECT_EQ(calendar(h).epoch, 86400);
    EXPECT_TRUE(calendar(h).frozen);
    EXPECT_EQ(h.fail_alloc, 2);
    // After "--" everything is the game's, and it takes nothing.
    EXPECT_TRUE(h.error.empty()) << h.error;
    // The page keeps the real calendar unless an epoch is given, even 0.
    EXPECT_TRUE(calendar(h).epoch_given);
    EXPECT_TRUE(calendar(parse({"--host=headless", "--epoch=0"})).epoch_given);
    EXPECT_FALSE(calendar(parse({"--host=headless"})).epoch_given);

    const Options w =
        parse({"--scale=3", "--mute", "--adapter=ega", "game-arg", "--trace=t.txt",
               "--screenshot=s.png", "--record=r.txt", "--replay=p.txt", "--text-in-window"});
    EXPECT_EQ(host_of(w), "sdl");
    EXPECT_EQ(w.own.get<sdl::SdlOptions>().scale, 3);
    EXPECT_TRUE(sound(w).mute);
    EXPECT_EQ(w.adapter, pc::Adapter::ega);
    EXPECT_EQ(w.trace, "t.txt");
    EXPECT_EQ(w.screenshot, "s.png");
    EXPECT_EQ(w.record, "r.txt");
    EXPECT_EQ(w.replay, "p.txt");
    EXPECT_TRUE(w.text_in_window);
    EXPECT_TRUE(w.error.empty()) << w.error;

    // Whether the adapter was chosen, which a recorded script must agree with.
    EXPECT_TRUE(w.adapter_given);
    EXPECT_TRUE(parse({"--adapter=vga"}).adapter_given);
    EXPECT_FALSE(parse({}).adapter_given);

    const Options t = parse({"--host=term", "--term-mode=sixel", "--bell", "--term-log=out.log",
                             "--adapter=ega", "--no-mouse"});
    EXPECT_EQ(host_of(t), "term");
    EXPECT_TRUE(t.host_given);
    EXPECT_EQ(t.own.get<term::TermOptions>().mode, term::TermMode::sixel);
    EXPECT_TRUE(t.own.get<term::TermOptions>().bell);
    EXPECT_EQ(own_file(t, "--term-log"), "out.log");
    EXPECT_FALSE(t.mouse);
    EXPECT_TRUE(t.error.empty()) << t.error;
    EXPECT_TRUE(parse({"--host=sdl"}).host_given);

    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_EQ(parse({"--adapter=none"}).adapter, pc::Adapter::none);
    EXPECT_EQ(parse({"--scale=16"}).own.get<sdl::SdlOptions>().scale, 16);

    // The window and the terminal map the pointer onto the cells unless told.
    const auto mapping = [](const Options& o) { return o.own.get<MouseSettings>().mapping; };
    EXPECT_EQ(mapping(parse({})), host::MouseMapping::cells);
    EXPECT_EQ(mapping(parse({"--mouse-mapping=linear"})), host::MouseMapping::linear);
    EXPECT_EQ(mapping(parse({"--host=term", "--mouse-mapping=linear"})),
              host::MouseMapping::linear);
    EXPECT_EQ(mapping(parse({"--mouse-mapping=cells"})), host::MouseMapping::cells);
}

TEST(Options, BadValuesOfKnownOptionsAreErrors) {
    for (const char* arg : {"--host=x11", "--adapter=cga", "--scale=0", "--scale=two", "--scale=17",
                            "--scale=99999", "--epoch=soon", "--fail-alloc=-1", "--fail-alloc=1x",
                            "--host=terminal", "--mouse-mapping=Linear", "--mouse-mapping="}) {
        EXPECT_NE(parse({arg}).error.find(arg), std::string::npos) << arg;
    }
    // An empty file name names no file.
    for (const char* arg : {"--script=", "--trace=", "--screenshot="}) {
        EXPECT_NE(parse({"--host=headless", arg}).error.find(arg), std::string::npos) << arg;
    }
    for (const char* arg : {"--trace=", "--record=", "--replay="}) {
        EXPECT_NE(parse({arg}).error.find(arg), std::string::npos) << arg;
    }
    for (const char* arg : {"--term-mode=ascii", "--term-mode=", "--term-log="}) {
        EXPECT_NE(parse({"--host=term", arg}).error.find(arg), std::string::npos) << arg;
    }
}

// What looks like an option and is none is refused, with the option meant
// when one is close; an option in the wrong form is told so.
TEST(Options, AMistypedOptionIsAnErrorNamingTheNearest) {
    const std::pair<const char*, const char*> cases[] = {
        {"--mtue", "unknown option --mtue: did you mean --mute?"},
        {"--scael=3", "unknown option --scael=3: did you mean --scale?"},
        {"-mute", "unknown option -mute: did you mean --mute?"},
        {"--no-mosue", "unknown option --no-mosue: did you mean --no-mouse?"},
        {"--resum", "unknown option --resum: did you mean --resume?"},
        {"--term-mdoe=kitty", "unknown option --term-mdoe=kitty: did you mean --term-mode?"},
        {"--hots=term", "unknown option --hots=term: did you mean --host?"},
        {"--brightness", "unknown option --brightness"},
        {"--bogus", "unknown option --bogus"},
        {"-x", "unknown option -x"},
        {"-", "unknown option -"},
        {"--mute=1", "--mute takes no value"},
        {"--adapter", "--adapter needs a value (--adapter=vga|ega|herc|none)"},
        {"--host", "--host needs a value (--host=sdl|term|"},
    };
    for (const auto& [arg, error] : cases) {
        const std::string said = parse({"--scale=2", arg, "--later"}).error;
        EXPECT_EQ(said.rfind(error, 0), 0u) << arg << ": " << said;
        EXPECT_EQ(said.find("--later"), std::string::npos) << "the first is said";
    }
}

TEST(Options, AnOptionTheChosenHostDoesNotTakeIsAnError) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const std::vector<Case> cases = {
        {{"--script=/nonexistent"}, "--script is not an option of the sdl host"},
        {{"--epoch=5", "--host=sdl"}, "--epoch is not an option of the sdl host"},
        {{"--host=headless", "--record=r.txt"}, "--record is not an option of the headless host"},
        {{"--host=headless", "--replay=r.txt"}, "--replay is not an option of the headless host"},
        {{"--host=headless", "--text-in-window"},
         "--text-in-window is not an option of the headless host"},
        {{"--frozen-time"}, "--frozen-time is not an option of the sdl host"},
        // The host may come after the option: it is the chosen host that counts.
        {{"--scale=2", "--host=headless"}, "--scale is not an option of the headless host"},
        {{"--host=headless", "--mute"}, "--mute is not an option of the headless host"},
        {{"--host=headless", "--mouse-mapping=linear"},
         "--mouse-mapping is not an option of the headless host"},
        // The terminal's options need --host=term, even where the terminal
        // would be chosen for want of a window.
        {{"--bell"}, "--bell is not an option of the sdl host"},
        {{"--host=term", "--scale=2"}, "--scale is not an option of the term host"},
        {{"--host=headless", "--term-mode=symbols"},
         "--term-mode is not an option of the headless host"},
        // A replay is shown in the window or the terminal, not as lines.
        {{"--host=text", "--replay=p.txt"}, "--replay is not an option of the text host"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.args).error, c.error) << c.args.front();
    }
    // Both interactive hosts record, and show a replay.
    EXPECT_EQ(parse({"--host=term", "--record=r.txt"}).error, "");
    EXPECT_EQ(parse({"--host=term", "--record=r.txt"}).record, "r.txt");
    EXPECT_EQ(parse({"--host=term", "--replay=p.txt"}).error, "");
    EXPECT_EQ(parse({"--host=term", "--replay=p.txt"}).replay, "p.txt");
    // The null host takes the wrappers every host takes, and nothing of its own.
    EXPECT_EQ(parse({"--host=null", "--trace=t.txt", "--screenshot=s.png"}).error, "");
    EXPECT_EQ(parse({"--host=null", "--record=r.txt"}).error,
              "--record is not an option of the null host");
}

// Checks presence only; the order and the values are held to the manual page by the last test. A
// name ending in "=" also checks that the help shows the option with a value.
TEST(Options, HelpNamesEveryOption) {
    const std::string help = options_help(native_hosts());
    for (const char* name : {"--host=",       "--adapter=",    "--no-mouse",  "--help",
                             "--version",     "--scale=",      "--mute",      "--script=",
                             "--trace=",      "--screenshot=", "--epoch=",    "--frozen-time",
                             "--fail-alloc=", "--record=",     "--replay=",   "--text-in-window",
                             "--term-mode=",  "--bell",        "--term-log=", "term",
                             "docs/script.md"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

// A host's row alone decides what it takes and where --help lists it: two
// hosts sharing an own option and a wrapper, one with an option of its own,
// and a third with neither.
TEST(Options, ARowDecidesWhatItsHostTakesAndWhereHelpListsIt) {
    struct Dial {
        int value = 0;
    };
    static const OptionRow dial = {"--dial", "N", "a dial", [](Options& o, std::string_view v) {
                                       return to_number(v, o.own.set<Dial>().value);
                                   }};
    static const OptionRow* const one_options[] = {&mute_option, &dial};
    static const OptionRow* const two_options[] = {&mute_option};
    static const HostRow table[] = {
        {.name = "one",
         .title = "First",
         .note = "one",
         .wrappers = wraps::record,
         .options = one_options},
        {.name = "two",
         .title = "Second",
         .note = "two; quiet",
         .wrappers = wraps::record | wraps::trace,
         .options = two_options},
        {.name = "three"},
    };
    EXPECT_EQ(host_of(parse({}, table)), "one");
    EXPECT_EQ(parse({"--dial=3", "--mute", "--record=r"}, table).own.get<Dial>().value, 3);
    EXPECT_EQ(host_of(parse({"--host=two", "--mute", "--trace=t"}, table)), "two");
    EXPECT_EQ(parse({"--host=two", "--dial=3"}, table).error,
              "--dial is not an option of the two host");
    EXPECT_EQ(parse({"--host=three", "--mute"}, table).error,
              "--mute is not an option of the three host");
    EXPECT_EQ(parse({"--trace=t"}, table).error, "--trace is not an option of the one host");
    EXPECT_EQ(parse({"--host=sdl"}, table).error, "bad option value: --host=sdl");
    EXPECT_EQ(parse({"--text-in-window"}, table).error,
              "--text-in-window is not an option of the one host");

    const std::string help = options_help(table);
    const auto at = [&help](const char* text) {
        const std::size_t found = help.find(text);
        EXPECT_NE(found, std::string::npos) << text << " in\n" << help;
        return found;
    };
    // Every host's options, then those of both, then each one's, each under
    // its heading.
    EXPECT_LT(at("\n\n  --host=one|two|three "), at("--version"));
    EXPECT_LT(at("--version"), at("\nFirst and second (one, two):\n"
                                  "  --record=FILE            record the game as a script"));
    EXPECT_LT(at("--record=FILE"), at("\n  --mute                   no speaker sound\n"
                                      "\nFirst (one):\n  --dial=N                 a dial\n"));
    EXPECT_LT(at("--dial=N"), at("\nSecond (two; quiet):\n  --trace=FILE "));
    EXPECT_EQ(help.find("--replay"), std::string::npos);
    EXPECT_EQ(help.find("--dial"), help.rfind("--dial"));
}

// The option lines of a manual page's OPTIONS section ("--host=sdl|term"),
// in order.
std::vector<std::string> manual_options(const std::string& path) {
    std::ifstream in(path);
    // ASSERT_TRUE cannot be used in a function that returns a value. If the file does not open,
    // the list comes back empty.
    EXPECT_TRUE(in) << path;
    std::vector<std::string> options;
    std::string line;
    bool in_options = false;
    bool after_tp = false;
    while (std::getline(in, line)) {
        if (line.rfind(".SH", 0) == 0) in_options = line == ".SH OPTIONS";
        if (!in_options) continue;
        // An option stands on the line right after .TP; bold lines inside a description are passed
        // over. The prefix also matches .BI and .BR.
        if (after_tp && line.rfind(".B", 0) == 0) {
            std::string option;
            // Drops the macro's name, then backslashes, spaces and braces: `.BI \-\-scale= N`
            // becomes "--scale=N".
            for (char c : line.substr(line.find(' ') + 1)) {
                if (c != '\\' && c != ' ' && c != '{' && c != '}') option += c;
            }
            options.push_back(option);
        }
        // Set last, so that the check above still sees whether the line before was .TP.
        after_tp = line == ".TP";
    }
    return options;
}

std::vector<std::string> help_options(const std::string& help) {
    std::vector<std::string> options;
    std::istringstream in(help);
    std::string line;
    while (std::getline(in, line)) {
        // Takes the text after the indent up to the next space: "--dial=N" from the line of "a
        // dial". With no space after the option, the length is far too large and substr stops at
        // the line's end.
        if (line.rfind("  --", 0) == 0) options.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return options;
}

// The manual page is written by hand; it lists the options --help lists, in
// the same order, with the same values.
TEST(Options, TheManualPageListsTheOptionsOfHelp) {
    const std::vector<std::string> help = help_options(options_help(native_hosts()));
    // Two empty lists would compare equal, so the help must first be shown to yield options. An
    // option added, moved or given other values in the tables needs the same edit in the page.
    ASSERT_GT(help.size(), 10u);
    EXPECT_EQ(manual_options(std::string(KORVANE_SOURCE_DIR) + "/data/korvane.6"), help);
}

}  // namespace
}  // namespace korvane::app
