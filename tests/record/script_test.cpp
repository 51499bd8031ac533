// The headless script language: what each line becomes, when it falls due,
// and the lines it refuses with their file and line number.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "record/script.h"

namespace korvane::recording {

using host::Button;
using host::InputEvent;
namespace {

using Kind = InputEvent::Kind;

// Feeds small scripts to parse_script() and load_script() and inspects the result: events with
// their due times, settings, calendar entries, or an error with no events at all. Waits add up to
// a running clock, and each later event takes its due time from that sum. The last part covers
// played_part(), which works on the script's text and needs the offsets that parsing left in the
// events.
TEST(Script, EachCommandAndItsDueTime) {
    // The lines mix forms that must be accepted: blanks round a command, a carriage return before
    // the newline, a hexadecimal code (0x1b is 27), and a file name with a space. A single digit
    // is the character typed, so "key 5" gives '5', while "key 13" gives code 13.
    const ScriptResult s = parse_script(
        "# a comment\n"
        "\n"
        "key g\n"
        "  wait 250  \n"
        "key 13\r\n"
        "key 0x1b\n"
        "key 5\n"
        "text hi there\n"
        "wait 0\n"
        "scan 72\n"
        "mouse 700 -3\n"
        "wait 40\n"
        "press left\n"
        "release middle\n"
        "press right\n"
        "shot out dir/a.png\n"
        "close\n",
        "s.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    // Fields that do not belong to an entry's kind are filler and are not compared.
    struct Want {
        std::uint64_t due;
        Kind kind;
        int ascii, scan, x, y;
        Button button;
        bool down;
    };
    // The clock stands at 0 for the first key, at 250 after the first wait, is unmoved by "wait
    // 0", and reaches 290 after the wait of 40. The text line gives eight key events, its space
    // included, all due together. The mouse position 700, -3 is brought onto the screen as 639, 0.
    const Want want[] = {
        {0, Kind::key, 'g', 0, 0, 0, Button::left, false},
        {250, Kind::key, 13, 0, 0, 0, Button::left, false},
        {250, Kind::key, 27, 0, 0, 0, Button::left, false},
        {250, Kind::key, '5', 0, 0, 0, Button::left, false},
        {250, Kind::key, 'h', 0, 0, 0, Button::left, false},
        {250, Kind::key, 'i', 0, 0, 0, Button::left, false},
        {250, Kind::key, ' ', 0, 0, 0, Button::left, false},
        {250, Kind::key, 't', 0, 0, 0, Button::left, false},
        {250, Kind::key, 'h', 0, 0, 0, Button::left, false},
        {250, Kind::key, 'e', 0, 0, 0, Button::left, false},
        {250, Kind::key, 'r', 0, 0, 0, Button::left, false},
        {250, Kind::key, 'e', 0, 0, 0, Button::left, false},
        {250, Kind::key, 0, 72, 0, 0, Button::left, false},
        {250, Kind::pointer, 0, 0, 639, 0, Button::left, false},
        {290, Kind::button, 0, 0, 0, 0, Button::left, true},
        {290, Kind::button, 0, 0, 0, 0, Button::middle, false},
        {290, Kind::button, 0, 0, 0, 0, Button::right, true},
    };
    // The two beyond the table are the shot and the close, checked after the loop because they
    // carry other data.
    ASSERT_EQ(s.events.size(), std::size(want) + 2);
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(::testing::Message() << "event " << i);
        const ScriptEvent& e = s.events[i];
        const Want& w = want[i];
        ASSERT_EQ(e.kind, ScriptEvent::Kind::input);
        EXPECT_EQ(e.due, w.due);
        EXPECT_EQ(e.input.kind, w.kind);
        if (w.kind == Kind::key) {
            EXPECT_EQ(e.input.ascii, w.ascii);
            EXPECT_EQ(e.input.scan, w.scan);
        } else if (w.kind == Kind::pointer) {
            EXPECT_EQ(e.input.x, w.x);
            EXPECT_EQ(e.input.y, w.y);
        } else {
            EXPECT_EQ(e.input.button, w.button);
            EXPECT_EQ(e.input.down, w.down);
        }
    }
    const ScriptEvent& shot = s.events[std::size(want)];
    EXPECT_EQ(shot.kind, ScriptEvent::Kind::shot);
    EXPECT_EQ(shot.file, "out dir/a.png");
    EXPECT_EQ(shot.due, 290u);
    EXPECT_EQ(s.events.back().input.kind, Kind::end);
}

TEST(Script, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* script;
        const char* error;  // the start of the message
    };
    const Case cases[] = {
        {"key a\njump 3\n", "t.txt:2: unknown command 'jump'"},
        {"wait\n", "t.txt:1: wait needs"},
        {"wait -5\n", "t.txt:1: bad wait '-5'"},
        {"wait 1.5\n", "t.txt:1: bad wait"},
        {"# fine\n\nkey\n", "t.txt:3: key needs"},
        {"key ab\n", "t.txt:1: bad key code 'ab'"},
        {"key 00\n", "t.txt:1: key code out of range"},  // a single 0 is the digit
        {"key 256\n", "t.txt:1: key code out of range"},
        {"key 0x\n", "t.txt:1: bad key code"},
        {"scan\n", "t.txt:1: scan needs"},
        {"scan 72 73\n", "t.txt:1: unexpected '73' after scan"},
        {"scan 0\n", "t.txt:1: scan code out of range"},
        {"text\n", "t.txt:1: text needs"},
        {"mouse 10\n", "t.txt:1: mouse needs two numbers"},
        {"mouse a b\n", "t.txt:1: mouse needs two numbers"},
        {"mouse 1 2 3\n", "t.txt:1: unexpected '3' after mouse"},
        {"press\n", "t.txt:1: press needs"},
        {"release thumb\n", "t.txt:1: unknown button 'thumb'"},
        {"shot\n", "t.txt:1: shot needs a file name"},
        {"close now\n", "t.txt:1: unexpected 'now' after close"},
        {"Key a\n", "t.txt:1: unknown command 'Key'"},
        {"end\n", "t.txt:1: end needs an exit status"},
        {"end 256\n", "t.txt:1: bad exit status '256'"},
        {"end -1\n", "t.txt:1: bad exit status '-1'"},
        {"calendar\n", "t.txt:1: calendar needs"},
        {"calendar 12:00\n", "t.txt:1: bad calendar seconds '12:00'"},
        {"calendar 5 6\n", "t.txt:1: unexpected '6' after calendar"},
        {"real -1\n", "t.txt:1: bad real time '-1'"},
        {"real 50\nreal 49\n", "t.txt:2: real time goes back from 50 ms"},
        {"adapter cga\n", "t.txt:1: unknown adapter 'cga'"},
        {"adapter\n", "t.txt:1: adapter needs"},
        {"adapter ega\nadapter vga\n", "t.txt:2: adapter is set twice"},
        {"mouse-driver yes\n", "t.txt:1: mouse-driver is on or off, not 'yes'"},
        // The settings come first: after a wait or an event it is too late.
        {"wait 10\nadapter ega\n", "t.txt:2: adapter comes before every wait and event"},
        {"key a\nmouse-driver off\n", "t.txt:2: mouse-driver comes before every wait"},
        {"calendar 5\nadapter ega\n", "t.txt:2: adapter comes before every wait"},
        {"version\n", "t.txt:1: version needs"},
        {"version 0.93\nversion 0.93\n", "t.txt:2: version is set twice"},
        {"key a\nversion 0.93\n", "t.txt:2: version comes before every wait"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptResult s = parse_script(c.script, "t.txt");
        EXPECT_FALSE(s.ok());
        // rfind() with position 0 can match only at the very start, so this tests for a prefix and
        // leaves the rest of the wording free.
        EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << s.error;
        // A bad line discards the events before it too: "key a" followed by "jump 3" yields none,
        // so a caller cannot play half a script.
        EXPECT_TRUE(s.events.empty());
    }
    // The counterpart to "key 00" above: one character stands for itself, so this is code 48 and
    // not the forbidden code 0.
    EXPECT_EQ(parse_script("key 0\n", "t.txt").events.at(0).input.ascii, '0');
}

TEST(Script, ARecordingStatesItsSettingsCalendarAndRealTimes) {
    const ScriptResult s = parse_script(
        "# recorded\n"
        "version 0.93\n"
        "adapter herc\n"
        "mouse-driver off\n"
        "calendar 1700000000\n"
        "wait 2000\n"
        "real 2150\n"
        "key g\n"
        "scan 72\n"
        "calendar 1700000009\n"
        "calendar -3\n"
        "wait 5\n"
        "calendar 0x10\n"
        "key h\n"
        "real 9000\n"
        "end 2\n",
        "s.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_EQ(s.settings.adapter, "herc");
    // The setting is optional, so this demands that it was given and is off; an unset value would
    // not compare equal to false.
    EXPECT_EQ(s.settings.mouse, false);
    EXPECT_EQ(s.settings.version, "0.93");
    // A second setting at the same time replaces the first.
    ASSERT_EQ(s.calendar.size(), 3u);
    EXPECT_EQ(s.calendar[0].due, 0u);
    EXPECT_EQ(s.calendar[0].seconds, 1700000000);
    // Both 1700000009 and -3 are set at 2000 ms, and the later line wins. The next entry falls at
    // 2000 + 5 = 2005, where 0x10 is read as 16.
    EXPECT_EQ(s.calendar[1].due, 2000u);
    EXPECT_EQ(s.calendar[1].seconds, -3);
    EXPECT_EQ(s.calendar[2].due, 2005u);
    EXPECT_EQ(s.calendar[2].seconds, 16);
    // Calendar and real lines are no events; each event carries the real
    // time last told.
    ASSERT_EQ(s.events.size(), 4u);
    EXPECT_EQ(s.events[0].real, 2150);
    EXPECT_EQ(s.events[1].real, 2150);
    // The wait moves the due time to 2005 but not the real time, which stays at 2150 until "real
    // 9000" is read.
    EXPECT_EQ(s.events[2].due, 2005u);
    EXPECT_EQ(s.events[2].real, 2150);
    EXPECT_EQ(s.events[3].input.kind, Kind::end);
    EXPECT_EQ(s.events[3].input.status, 2);
    EXPECT_EQ(s.events[3].real, 9000);

    // A script without them sets nothing, and its events have no real time.
    const ScriptResult plain = parse_script("key a\nclose\n", "p.txt");
    ASSERT_TRUE(plain.ok()) << plain.error;
    EXPECT_FALSE(plain.settings.adapter || plain.settings.mouse);
    EXPECT_TRUE(plain.calendar.empty());
    // -1 marks an event without a recorded real time; it cannot be confused with a told one, since
    // a "real" line refuses negative numbers.
    EXPECT_EQ(plain.events[0].real, -1);
    // "close" gives the same kind of event as "end", with status 0.
    EXPECT_EQ(plain.events[1].input.status, 0);
}

TEST(Script, ALineAndAScriptHaveTheirLimits) {
    // "text " takes five bytes, so the line comes to exactly max_line_bytes. The newline is not
    // counted.
    const std::string longest = "text " + std::string(max_line_bytes - 5, 'h');
    const ScriptResult fits = parse_script("key g\n" + longest + "\n", "t.txt");
    ASSERT_TRUE(fits.ok()) << fits.error;
    // One event for "key g" and one for each letter: 1 + 4096 - 5 = 4092.
    EXPECT_EQ(fits.events.size(), 1 + max_line_bytes - 5);
    const ScriptResult over = parse_script("key g\n" + longest + "h\n", "t.txt");
    EXPECT_EQ(over.error, "t.txt:2: line longer than 4096 bytes");
    EXPECT_TRUE(over.events.empty());

    // The waits add up to a day at most.
    EXPECT_TRUE(parse_script("wait 86399999\nkey a\nwait 1\nkey b\n", "t.txt").ok());
    // 86399999 + 1 is exactly the limit and passes above, while 86399999 + 2 = 86400001 goes
    // beyond it. The wait itself is refused, though no event follows.
    EXPECT_EQ(parse_script("wait 86399999\nkey a\nwait 2\n", "t.txt").error,
              "t.txt:3: wait takes the clock past 86400000 ms (a day, the longest a script may "
              "run)");

    // A file of comments up to the limit is read; one byte more is refused.
    const std::string path = ::testing::TempDir() + "korvane-long-script.txt";
    std::string comments;
    while (comments.size() + 100 <= max_script_bytes) comments += "#" + std::string(98, '-') + "\n";
    // Fills up to exactly the limit: 10485 lines of 100 bytes make 1048500, and the last 76 bytes
    // are 75 marks and a newline. At least one byte must be left over here, or the unsigned
    // subtraction would wrap.
    comments += std::string(max_script_bytes - comments.size() - 1, '#') + "\n";
    for (const std::string& text : {comments + "key g\n", comments}) {
        // Binary mode keeps the size on disk equal to text.size(), and the temporary stream is
        // flushed and closed before load_script() opens the file. The first text is six bytes over
        // the limit, the second exactly on it.
        std::ofstream(path, std::ios::binary) << text;
        const ScriptResult s = load_script(path);
        if (text.size() > max_script_bytes) {
            EXPECT_EQ(s.error, path + ": longer than 1048576 bytes");
        } else {
            EXPECT_TRUE(s.ok()) << s.error;
        }
    }
    std::remove(path.c_str());
}

// What a replay taken over keeps: the lines before the next event, less the
// waits and real times that only lead up to it; with a newline at its end.
TEST(Script, ThePartPlayedBeforeAnEvent) {
    const std::string text =
        "version 0.93\n"
        "real 10\n"
        "key a\n"
        "calendar 99\n"
        "wait 40\n"
        "\n"
        "real 60\n"
        "key b\n"
        "wait 5\n"
        "calendar 100\n"
        "wait 7\n"
        "real 90\n"
        "text cd\n"
        "wait 3";
    const ScriptResult s = parse_script(text, "played");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.events.size(), 4u);
    // Each case gives the offset of the next event, or none when all have been played. Before "key
    // b", the wait of 40 and "real 60" are dropped but "calendar 99" stays. Before "text cd",
    // "wait 5" stays because a calendar line follows it, and the cut comes at "wait 7". With no
    // next event, only the closing "wait 3" goes.
    const struct {
        std::optional<std::size_t> next;
        std::string played;
    } cases[] = {
        {s.events[0].offset, "version 0.93\n"},
        {s.events[1].offset, "version 0.93\nreal 10\nkey a\ncalendar 99\n"},
        // Both keys of one line are due at its start.
        {s.events[3].offset, text.substr(0, text.find("wait 7"))},
        {std::nullopt, text.substr(0, text.rfind("wait 3"))},
    };
    EXPECT_EQ(s.events[2].offset, s.events[3].offset);
    for (const auto& c : cases) {
        EXPECT_EQ(played_part(text, c.next), c.played) << c.played;
    }
    // A last line without a newline gets one, so that more lines can be appended; an empty text
    // stays empty rather than becoming a blank line.
    EXPECT_EQ(played_part("key a", std::nullopt), "key a\n");
    EXPECT_EQ(played_part("", std::nullopt), "");
}

TEST(Script, AMissingFileIsAnError) {
    const ScriptResult s = load_script("/nonexistent/dir/script.txt");
    EXPECT_FALSE(s.ok());
    // The exact wording is left open, but the message must name the path that could not be read.
    EXPECT_NE(s.error.find("/nonexistent/dir/script.txt"), std::string::npos);
}

}  // namespace
}  // namespace korvane::recording
