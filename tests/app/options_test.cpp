// The executable's host options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace korvane::app {
namespace {

Options parse(std::vector<const char*> args) {
    args.insert(args.begin(), "korvane");
    return parse_options(static_cast<int>(args.size()), args.data());
}

TEST(Options, DefaultsAreAWindowOnVgaWithAMouse) {
    const Options o = parse({});
    EXPECT_EQ(o.host, Options::Kind::sdl);
    EXPECT_EQ(o.adapter, pc::Adapter::vga);
    EXPECT_TRUE(o.mouse);
    EXPECT_FALSE(o.help || o.version || o.mute || o.frozen_time);
    EXPECT_EQ(o.scale, 0);
    EXPECT_EQ(o.epoch, 0);
    EXPECT_EQ(o.fail_alloc, 0);
    EXPECT_TRUE(o.error.empty());
}

TEST(Options, EveryOptionAndUnknownOnesIgnored) {
    const Options o =
        parse({"--host=headless", "--adapter=herc", "--no-mouse", "game-arg", "--scale=3", "--mute",
               "--script=in.txt", "--trace=t.txt", "--screenshot=s.png", "--epoch=86400",
               "--frozen-time", "--fail-alloc=2", "--colour=blue", "-x"});
    EXPECT_EQ(o.host, Options::Kind::headless);
    EXPECT_EQ(o.adapter, pc::Adapter::herc);
    EXPECT_FALSE(o.mouse);
    EXPECT_EQ(o.scale, 3);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.script, "in.txt");
    EXPECT_EQ(o.trace, "t.txt");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.epoch, 86400);
    EXPECT_TRUE(o.frozen_time);
    EXPECT_EQ(o.fail_alloc, 2);
    EXPECT_TRUE(o.error.empty());
    EXPECT_TRUE(parse({"--help"}).help);
    EXPECT_TRUE(parse({"--version"}).version);
    EXPECT_EQ(parse({"--adapter=ega"}).adapter, pc::Adapter::ega);
    EXPECT_EQ(parse({"--adapter=none"}).adapter, pc::Adapter::none);
}

TEST(Options, BadValuesOfKnownOptionsAreErrors) {
    for (const char* arg : {"--host=x11", "--adapter=cga", "--scale=0", "--scale=two",
                            "--epoch=soon", "--fail-alloc=-1", "--fail-alloc=1x"}) {
        EXPECT_NE(parse({arg}).error.find(arg), std::string::npos) << arg;
    }
}

TEST(Options, HelpNamesEveryOption) {
    const std::string help = options_help();
    for (const char* name :
         {"--host=", "--adapter=", "--no-mouse", "--help", "--version", "--scale=", "--mute",
          "--script=", "--trace=", "--screenshot=", "--epoch=", "--frozen-time", "--fail-alloc="}) {
        EXPECT_NE(help.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace korvane::app
