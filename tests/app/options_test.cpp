// The executable's host options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace korvane::app {
namespace {

Options parse(std::vector<const char*> args, HostKind host = HostKind::sdl) {
    args.insert(args.begin(), "korvane");
    return parse_options(static_cast<int>(args.size()), args.data(), host);
}

TEST(Options, DefaultsAreAWindowOnVgaWithAMouse) {
    const Options o = parse({});
    EXPECT_EQ(o.host, HostKind::sdl);
    EXPECT_FALSE(o.host_given);
    EXPECT_EQ(o.adapter, pc::Adapter::vga);
    EXPECT_TRUE(o.mouse);
    EXPECT_FALSE(o.help || o.version || o.mute || o.frozen_time);
    EXPECT_EQ(o.scale, 0);
    EXPECT_EQ(o.epoch, 0);
    EXPECT_EQ(o.fail_alloc, 0);
    EXPECT_TRUE(o.error.empty());
}

TEST(Options, EveryOptionOfEachHostAndUnknownOnesIgnored) {
    const Options h =
        parse({"--host=headless", "--adapter=herc", "--no-mouse", "game-arg", "--script=in.txt",
               "--trace=t.txt", "--screenshot=s.png", "--epoch=86400", "--frozen-time",
               "--fail-alloc=2", "--colour=blue", "-x"});
    EXPECT_EQ(h.host, HostKind::headless);
    EXPECT_EQ(h.adapter, pc::Adapter::herc);
    EXPECT_FALSE(h.mouse);
    EXPECT_EQ(h.script, "in.txt");
    EXPECT_EQ(h.trace, "t.txt");
    EXPECT_EQ(h.screenshot, "s.png");
    EXPECT_EQ(h.epoch, 86400);
    EXPECT_TRUE(h.frozen_time);
    EXPECT_EQ(h.fail_alloc, 2);
    EXPECT_TRUE(h.error.empty()) << h.error;

    const Options w =
        parse({"--scale=3", "--mute", "--adapter=ega", "game-arg", "--trace=t.txt",
               "--screenshot=s.png", "--record=r.txt", "--replay=p.txt", "--text-in-window"});
    EXPECT_EQ(w.host, HostKind::sdl);
    EXPECT_EQ(w.scale, 3);
    EXPECT_TRUE(w.mute);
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
    EXPECT_EQ(t.host, HostKind::term);
    EXPECT_TRUE(t.host_given);
    EXPECT_EQ(t.term_mode, "sixel");
    EXPECT_TRUE(t.bell);
    EXPECT_EQ(t.term_log, "out.log");
    EXPECT_FALSE(t.mouse);
    EXPECT_TRUE(t.error.empty()) << t.error;
    EXPECT_TRUE(parse({"--host=sdl"}).host_given);

    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"-h"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_EQ(parse({"--adapter=none"}).adapter, pc::Adapter::none);
    EXPECT_EQ(parse({"--scale=16"}).scale, 16);
}

// The page passes its query string as these options to the web host.
TEST(Options, ThePageTakesTheAdapterMouseSoundAndClockOptions) {
    const Options o = parse(
        {"--adapter=ega", "--no-mouse", "--mute", "--epoch=86400", "--frozen-time", "game-arg"},
        HostKind::web);
    EXPECT_EQ(o.host, HostKind::web);
    EXPECT_EQ(o.adapter, pc::Adapter::ega);
    EXPECT_FALSE(o.mouse);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.epoch, 86400);
    EXPECT_TRUE(o.epoch_given);
    EXPECT_TRUE(o.frozen_time);
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_FALSE(parse({}, HostKind::web).epoch_given);
    EXPECT_TRUE(parse({"--epoch=0"}, HostKind::web).epoch_given);
}

TEST(Options, BadValuesOfKnownOptionsAreErrors) {
    for (const char* arg :
         {"--host=x11", "--adapter=cga", "--scale=0", "--scale=two", "--scale=17", "--scale=99999",
          "--epoch=soon", "--fail-alloc=-1", "--fail-alloc=1x", "--host=terminal"}) {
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
        // The terminal's options need --host=term, even where the terminal
        // would be chosen for want of a window.
        {{"--bell"}, "--bell is not an option of the sdl host"},
        {{"--host=term", "--scale=2"}, "--scale is not an option of the term host"},
        {{"--host=headless", "--term-mode=symbols"},
         "--term-mode is not an option of the headless host"},
        // A replay is shown in the window (or the terminal in its place).
        {{"--host=term", "--replay=p.txt"}, "--replay is not an option of the term host"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.args).error, c.error) << c.args.front();
    }
    // Both interactive hosts record.
    EXPECT_EQ(parse({"--host=term", "--record=r.txt"}).error, "");
    EXPECT_EQ(parse({"--host=term", "--record=r.txt"}).record, "r.txt");
    // The page's host is fixed, and it has no files, window or faults.
    const std::vector<Case> web_cases = {
        {{"--host=sdl"}, "--host is not an option of the web host"},
        {{"--scale=2"}, "--scale is not an option of the web host"},
        {{"--script=in.txt"}, "--script is not an option of the web host"},
        {{"--fail-alloc=1"}, "--fail-alloc is not an option of the web host"},
        {{"--bell"}, "--bell is not an option of the web host"},
        // The page's trace and screen are window.korvane.trace and .frame().
        {{"--trace=t.txt"}, "--trace is not an option of the web host"},
    };
    for (const Case& c : web_cases) {
        const Options o = parse(c.args, HostKind::web);
        EXPECT_EQ(o.error, c.error) << c.args.front();
        EXPECT_EQ(o.host, HostKind::web);
    }
}

TEST(Options, HelpNamesEveryOption) {
    const std::string help = options_help();
    for (const char* name : {"--host=",       "--adapter=",    "--no-mouse",  "--help",
                             "--version",     "--scale=",      "--mute",      "--script=",
                             "--trace=",      "--screenshot=", "--epoch=",    "--frozen-time",
                             "--fail-alloc=", "--record=",     "--replay=",   "--text-in-window",
                             "--term-mode=",  "--bell",        "--term-log=", "term",
                             "docs/script.md"}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace korvane::app
