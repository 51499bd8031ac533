// What the recorder writes, the script reader reads back as it was: every
// input line as the same event the PC took, the settings as they were set,
// and each event at the virtual time and real time it was handed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "machine/machine.h"
#include "record/recorder.h"
#include "record/script.h"

namespace korvane::recording {
namespace {

using host::Button;
using host::InputEvent;
using Kind = InputEvent::Kind;

// Drives the recorder and the script reader against each other. Single events pass through
// script_line() and parse_script() without a file; whole recordings are made by a Recorder wrapped
// round a HandHost, closed with finish() and then read with load_script(). The HandHost holds the
// input queue, the real clock and the calendar: a test sets those on the host but polls, waits and
// reads the time through the recorder, which is how the recorder comes to see them.
InputEvent key(int ascii, int scan) {
    InputEvent e;
    e.ascii = ascii;
    e.scan = scan;
    return e;
}

// Equal as far as the PC can tell them apart.
::testing::AssertionResult same_event(const InputEvent& got, const InputEvent& want) {
    bool same = got.kind == want.kind;
    if (same) {
        // The kinds already match here, so the wanted kind decides which fields count. The others
        // are left out of the verdict, though the failure message prints them all.
        switch (want.kind) {
            case Kind::key:
                same = got.ascii == want.ascii && got.scan == want.scan;
                break;
            case Kind::pointer:
                same = got.x == want.x && got.y == want.y;
                break;
            case Kind::button:
                same = got.button == want.button && got.down == want.down;
                break;
            case Kind::end:
                same = got.status == want.status;
                break;
        }
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "read back kind " << static_cast<int>(got.kind) << " ascii " << got.ascii << " scan "
           << got.scan << " x " << got.x << " y " << got.y << " button "
           << static_cast<int>(got.button) << " down " << got.down << " status " << got.status;
}

TEST(RoundTrip, EveryInputLineReadsBackAsTheEventThePcTook) {
    struct Case {
        InputEvent written;
        InputEvent read;  // what the PC takes of it: a key with a character keeps no scan code
    };
    std::vector<Case> cases;
    for (int code = 1; code <= 255; ++code) {
        cases.push_back({key(code, 30), key(code, 0)});
        cases.push_back({key(0x100 | code, 0), key(code, 0)});  // the high byte is not kept
        cases.push_back({key(0, code), key(0, code)});
        // A low byte of zero makes this a key without a character, so the scan code is what
        // survives, cut to its own low byte: for code 72, ascii 0x100 with scan 0x348 reads back
        // as ascii 0, scan 72.
        cases.push_back({key(0x100, 0x300 | code), key(0, code)});
    }
    const int xs[] = {-1, 0, 1, 320, 639, 640, 100000};
    const int ys[] = {-100000, -1, 0, 100, 199, 200};
    for (int x : xs) {
        for (int y : ys) {
            // Positions off the 640 by 200 screen come back at its nearest edge: (-1, 200) reads
            // as (0, 199), and (100000, -1) as (639, 0).
            cases.push_back({InputEvent::pointer_at(x, y),
                             InputEvent::pointer_at(std::clamp(x, 0, 639), std::clamp(y, 0, 199))});
        }
    }
    for (Button b : {Button::left, Button::right, Button::middle}) {
        for (bool down : {true, false}) {
            cases.push_back(
                {InputEvent::button_change(b, down), InputEvent::button_change(b, down)});
        }
    }
    for (int status = 0; status <= 255; ++status) {
        cases.push_back({InputEvent::end_of_run(status), InputEvent::end_of_run(status)});
    }

    for (const Case& c : cases) {
        const std::string line = script_line(c.written);
        // script_line() gives the line without its newline, so it is added here. Each line is
        // parsed as a script of its own, which keeps one case from affecting the next.
        const ScriptResult s = parse_script(line + "\n", "line");
        ASSERT_TRUE(s.ok()) << s.error;
        ASSERT_EQ(s.events.size(), 1u) << line;
        EXPECT_EQ(s.events[0].kind, ScriptEvent::Kind::input) << line;
        EXPECT_TRUE(same_event(s.events[0].input, c.read)) << "'" << line << "'";
    }
}

// A host whose real time and calendar the test moves by hand.
class HandHost final : public host::Host {
  public:
    // Starts well above zero, so that a recorder storing the host's raw clock instead of the time
    // since the recording began would fail the timing test.
    std::uint64_t real_ms = 5000;
    std::int64_t calendar = 1'700'000'000;
    std::deque<InputEvent> input;

    bool open_display() override { return true; }
    void close_display() override {}
    void present(const host::Screen&) override {}
    // Hands over one event per call, oldest first. On an empty queue it returns false and leaves
    // the caller's event as it was.
    bool poll(InputEvent& event) override {
        if (input.empty()) return false;
        event = input.front();
        input.pop_front();
        return true;
    }
    // A negative wait still moves the clock by 1 ms, while a wait of 0 leaves it standing.
    void wait(int ms) override { real_ms += static_cast<std::uint64_t>(ms < 0 ? 1 : ms); }
    void idle() override { real_ms += 3; }
    void tone_on(int) override {}
    void tone_off() override {}
    void show_pointer(bool) override {}
    std::uint64_t millis() override { return real_ms; }
    std::int64_t seconds() override { return calendar; }
};

// The name is fixed for each purpose, so a later use overwrites an earlier file; removing it is
// left to the caller.
std::string temp_path(const char* name) {
    return ::testing::TempDir() + "korvane-round-trip-" + name;
}

TEST(RoundTrip, TheSettingsReadBackAsRecorded) {
    const std::string path = temp_path("settings.rec");
    for (pc::Adapter adapter :
         {pc::Adapter::vga, pc::Adapter::ega, pc::Adapter::herc, pc::Adapter::none}) {
        for (bool mouse : {true, false}) {
            HandHost hand;
            RecordingSettings settings;
            settings.adapter = pc::adapter_name(adapter);
            settings.mouse = mouse;
            settings.made_by = "KORVANE 0.93 on the hand host";
            {
                // The inner block ends the recorder's life before the file is loaded, and finish()
                // reports a failed write that would otherwise show up only as a puzzling read.
                Recorder recorder(hand, path, settings);
                ASSERT_TRUE(recorder.ready()) << recorder.error();
                ASSERT_TRUE(recorder.finish()) << recorder.error();
            }
            const ScriptResult s = load_script(path);
            ASSERT_TRUE(s.ok()) << s.error;
            EXPECT_TRUE(s.events.empty());
            ASSERT_TRUE(s.settings.adapter && s.settings.mouse);
            EXPECT_EQ(pc::adapter_named(*s.settings.adapter), adapter);
            EXPECT_EQ(*s.settings.mouse, mouse);
            // The test never asks the recorder for the calendar, so this one setting at time 0 is
            // the recorder's own doing: a recording states its starting calendar even when nothing
            // was played.
            ASSERT_EQ(s.calendar.size(), 1u);
            EXPECT_EQ(s.calendar[0].due, 0u);
            EXPECT_EQ(s.calendar[0].seconds, hand.calendar);
        }
    }
    std::remove(path.c_str());
}

// The output of `bash FILE` for a file that holds `command`.
std::string bash_says(const std::string& command) {
    const std::string file = temp_path("command.sh");
    // Going through a file keeps the command away from the shell that popen() starts, which would
    // otherwise take off one layer of quoting before bash saw it. The temporary stream is closed
    // at the end of the statement, before bash reads the file.
    std::ofstream(file) << command << "\n";
    std::string out;
    if (std::FILE* pipe = popen(("bash " + file).c_str(), "r")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
            // The buffer has no terminating zero, so the length is passed along. Newlines are
            // kept, which matters for a file name that contains one.
            out.append(buffer, got);
        }
        pclose(pipe);
    }
    std::remove(file.c_str());
    return out;
}

// The first line names the recording in a command that replays it: a name
// with a newline or another control character keeps the comment on its
// line, and the command still names that file.
TEST(RoundTrip, TheReplayCommandNamesTheRecordingOnItsLine) {
    const std::string dir = temp_path("names/");
    std::filesystem::create_directories(dir);
    const char* names[] = {"game.rec",
                           "nl\nend 7.rec",
                           "tab\t.rec",
                           "cr\r.rec",
                           "esc\x1b[2J.rec",
                           "it's a \\ game.rec",
                           "partie \xC3\xA9t\xC3\xA9.rec"};
    for (const char* name : names) {
        const std::string path = dir + name;
        SCOPED_TRACE(path);
        HandHost hand;
        RecordingSettings settings;
        settings.made_by = "KORVANE 0.93 on the hand host";
        {
            Recorder recorder(hand, path, settings);
            ASSERT_TRUE(recorder.ready()) << recorder.error();
            ASSERT_TRUE(recorder.finish()) << recorder.error();
        }
        std::ifstream in(path, std::ios::binary);
        std::string first;
        std::getline(in, first);
        const std::string lead =
            "# KORVANE 0.93 on the hand host; replay: korvane --host=headless ";
        ASSERT_EQ(first.rfind(lead, 0), 0u) << first;
        // Where char is signed, the UTF-8 bytes of the accented name are negative; the test for c
        // >= 0 keeps them from counting as control characters.
        EXPECT_TRUE(std::none_of(first.begin(), first.end(), [](char c) {
            return c >= 0 && c < ' ';
        })) << first;
        // A plain name must appear bare, without quotes. The comparison with bash below would
        // accept needless quoting, so it is checked here.
        if (std::string(name) == "game.rec") {
            EXPECT_EQ(first, lead + "--script=" + path);
        }
        // bash undoes the quoting and printf puts out the resulting argument. Had the name split
        // at a space, printf would reuse its format for the second piece and the space would be
        // lost, so the strings would differ.
        EXPECT_EQ(bash_says("printf %s " + first.substr(lead.size())), "--script=" + path);

        const ScriptResult s = load_script(path);
        EXPECT_TRUE(s.ok()) << s.error;
        EXPECT_EQ(s.settings.adapter, "vga");
        std::remove(path.c_str());
    }
    std::filesystem::remove_all(dir);
}

TEST(RoundTrip, EachEventFallsDueWhenItWasHandedOver) {
    const std::string path = temp_path("timing.rec");
    HandHost hand;
    // Real times in a recording count from its start: with the host at 5250, an event's expected
    // real time is 5250 - 5000 = 250.
    const std::uint64_t start = hand.real_ms;
    struct Handed {
        InputEvent event;
        std::uint64_t due;
        std::int64_t real;
    };
    std::vector<Handed> handed;
    std::vector<host::CalendarSetting> calendar;
    {
        Recorder recorder(hand, path, RecordingSettings{});
        ASSERT_TRUE(recorder.ready()) << recorder.error();
        calendar.push_back({0, recorder.seconds()});
        // Empties the host's queue through the recorder and notes both clocks at each handover.
        // The virtual time is asked of the recorder rather than worked out here, so the test does
        // not depend on how far idle() moves it.
        auto take = [&] {
            InputEvent e;
            while (recorder.poll(e)) {
                handed.push_back(
                    {e, recorder.millis(), static_cast<std::int64_t>(hand.real_ms - start)});
            }
        };
        // Changes the host's calendar, then reads it through the recorder, since it is the reading
        // that gets recorded. Virtual time must have moved since the previous reading: a second
        // setting at the same time would replace the first, and the counts would no longer agree.
        auto read_calendar = [&](std::int64_t reading) {
            hand.calendar = reading;
            EXPECT_EQ(recorder.seconds(), reading);
            calendar.push_back({recorder.millis(), reading});
        };
        recorder.wait(250);
        hand.input = {key('g', 0), key(0, 72)};
        take();
        read_calendar(1'700'000'007);
        for (int i = 0; i < 3; ++i) recorder.idle();
        hand.input = {InputEvent::pointer_at(17, 42),
                      InputEvent::button_change(Button::right, true)};
        take();
        recorder.wait(40);
        hand.real_ms += 1234;  // real time the replay's clock does not see
        read_calendar(-5);
        recorder.wait(1);
        hand.input = {InputEvent::end_of_run(3)};
        take();
        ASSERT_TRUE(recorder.finish()) << recorder.error();
    }

    const ScriptResult s = load_script(path);
    ASSERT_TRUE(s.ok()) << s.error;
    // The lengths must agree before the loop indexes both lists by the same number; a lost or
    // doubled event stops the test here.
    ASSERT_EQ(s.events.size(), handed.size());
    for (std::size_t i = 0; i < handed.size(); ++i) {
        EXPECT_TRUE(same_event(s.events[i].input, handed[i].event)) << "event " << i;
        EXPECT_EQ(s.events[i].due, handed[i].due) << "event " << i;
        EXPECT_EQ(s.events[i].real, handed[i].real) << "event " << i;
    }
    ASSERT_EQ(s.calendar.size(), calendar.size());
    for (std::size_t i = 0; i < calendar.size(); ++i) {
        EXPECT_EQ(s.calendar[i].due, calendar[i].due) << "setting " << i;
        EXPECT_EQ(s.calendar[i].seconds, calendar[i].seconds) << "setting " << i;
    }
    std::remove(path.c_str());
}

}  // namespace
}  // namespace korvane::recording
