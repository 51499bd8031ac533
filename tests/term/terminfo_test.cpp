// The compiled terminfo entry as the terminal host reads it, and the
// terminals it refuses to draw in.
#include "term/terminfo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace korvane::term {
namespace {

// A compiled entry: the name, no booleans, `colours` as number 13 (absent
// when negative), "cup" as string 10 when `cup`, in the legacy format or
// the one with 32-bit numbers.
std::string entry(int colours, bool cup, bool wide_numbers) {
    std::string bytes;
    auto put16 = [&](int v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
    };
    const std::string names = "test|a test terminal";
    const int numbers = 15;
    const int strings = 12;
    const std::string table = "\x1b[%i%p1%d;%p2%dH";
    put16(wide_numbers ? 01036 : 0432);
    put16(static_cast<int>(names.size()) + 1);
    put16(1);  // one boolean, so that the numbers need padding
    put16(numbers);
    put16(strings);
    put16(static_cast<int>(table.size()) + 1);
    bytes += names + '\0';
    bytes += '\0';
    if (bytes.size() % 2) bytes += '\0';
    for (int i = 0; i < numbers; ++i) {
        const int v = i == 13 ? colours : -1;
        put16(v);
        if (wide_numbers) put16(v < 0 ? 0xFFFF : 0);
    }
    for (int i = 0; i < strings; ++i) put16(i == 10 && cup ? 0 : -1);
    bytes += table + '\0';
    return bytes;
}

TEST(Terminfo, TheEntrysColoursAndCursorAddressing) {
    struct Case {
        const char* name;
        std::string bytes;
        bool known;
        int colours;
        bool cup;
    };
    const std::string legacy = entry(8, true, false);
    const std::vector<Case> cases = {
        {"legacy, 8 colours", legacy, true, 8, true},
        {"32-bit numbers", entry(256, true, true), true, 256, true},
        {"no colours said", entry(-1, true, false), true, 0, true},
        {"no cursor addressing (dumb)", entry(-1, false, false), true, 0, false},
        {"cut short", legacy.substr(0, 30), false, 0, false},
        {"not an entry", "#!/bin/sh\necho hello\n", false, 0, false},
    };
    for (const Case& c : cases) {
        const std::optional<TermInfo> info = parse_terminfo(c.bytes);
        ASSERT_EQ(info.has_value(), c.known) << c.name;
        if (!info) continue;
        EXPECT_EQ(info->colours, c.colours) << c.name;
        EXPECT_EQ(info->cursor_addressing, c.cup) << c.name;
    }
    // A count beyond 16 bits, as 24-bit terminals' entries have.
    std::string wide = entry(0, true, true);
    const std::size_t colours_at = 12 + 21 + 1 + 13 * 4;
    wide[colours_at + 3] = 1;  // 1 << 24
    EXPECT_EQ(parse_terminfo(wide)->colours, 1 << 24);
}

class TerminalRefusal : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("korvane-terminfo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "d");
        std::filesystem::create_directories(dir_ / "78");  // 'x', filed by its hex code
        std::ofstream(dir_ / "d" / "dumb", std::ios::binary) << entry(-1, false, false);
        std::ofstream(dir_ / "78" / "xterm-test", std::ios::binary) << entry(8, true, false);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string refusal(const char* term) {
        const std::string terminfo = "TERMINFO=" + dir_.string();
        const std::string name = std::string("TERM=") + term;
        std::vector<const char*> env = {terminfo.c_str(), "HOME=/nonexistent"};
        if (*term) env.push_back(name.c_str());
        env.push_back(nullptr);
        return unusable_terminal(const_cast<char**>(env.data()));
    }

    std::filesystem::path dir_;
};

TEST_F(TerminalRefusal, OnlyTerminalsThatCanMoveTheirCursorAreTaken) {
    EXPECT_EQ(refusal("xterm-test"), "");
    EXPECT_NE(refusal("dumb").find("(TERM=dumb) cannot move its cursor"), std::string::npos);
    EXPECT_NE(refusal("").find("TERM is not set"), std::string::npos);
    EXPECT_NE(refusal("no-such-terminal").find("not in the terminfo database"), std::string::npos);
    // Names that are not a file's are not looked up.
    EXPECT_NE(refusal("../d/dumb").find("not in the terminfo database"), std::string::npos);
}

}  // namespace
}  // namespace korvane::term
