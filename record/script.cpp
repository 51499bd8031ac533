// Parsing the headless host's input script.
#include "record/script.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <utility>

namespace korvane::recording {

using host::Button;
using host::InputEvent;
namespace {

// Thrown by bad() from any depth of the line's parse and caught in parse_script, which puts the
// script's name and the line number in front of the text.
struct BadLine {
    std::string what;
};

// Ends the parse of the line with the message the parts make.
[[noreturn]] void bad(std::initializer_list<std::string_view> parts) {
    // The parts are only views, some of them into temporaries such as std::to_string results, so
    // the message is copied before the throw.
    std::string what;
    for (std::string_view part : parts) what += part;
    throw BadLine{std::move(what)};
}

// A carriage return is not a blank here: it is dropped only at a line's end, by trim_right, and
// elsewhere counts as part of a word.
bool is_space(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim_left(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    return s;
}

// Dropping '\r' too lets lines that end in CR LF read like those that end in LF.
std::string_view trim_right(std::string_view s) {
    while (!s.empty() && (is_space(s.back()) || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits off the first word of `s`; `s` keeps the rest, leading blanks removed.
std::string_view next_word(std::string_view& s) {
    // "  mouse 10 20" gives "mouse" and leaves "10 20". With no word left the result is empty,
    // which callers take as a missing argument.
    s = trim_left(s);
    std::size_t end = 0;
    while (end < s.size() && !is_space(s[end])) ++end;
    const std::string_view word = s.substr(0, end);
    s = trim_left(s.substr(end));
    return word;
}

// A decimal or 0x hexadecimal integer, the whole word.
std::optional<long> number(std::string_view word) {
    int base = 10;
    bool negative = false;
    // The sign comes off before the 0x test, so "-0x10" reads as -16.
    if (!word.empty() && (word.front() == '-' || word.front() == '+')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    // from_chars does not take the 0x prefix itself. A bare "0x" is too short for this test, stays
    // decimal and fails at the x.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    // Digits only from here on: from_chars would take a second sign, and
    // "--9223372036854775808" would then be negated out of range.
    if (word.empty() || word.front() == '-' || word.front() == '+') return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
    // The end test refuses "12a", where from_chars stops after 12; the error test refuses a value
    // too large for long.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return negative ? -value : value;
}

// Shared by `key` and `scan`, with `what` naming the code in the message. The range fits one byte
// and leaves out 0, which marks the unused half of a key event.
long code(std::string_view word, const char* what) {
    const std::optional<long> value = number(word);
    if (!value) bad({"bad ", what, " '", word, "'"});
    if (*value < 1 || *value > 255) {
        bad({what, " out of range 1..255: ", word});
    }
    return *value;
}

InputEvent key_event(int ascii, int scan) {
    InputEvent e;
    e.kind = InputEvent::Kind::key;
    e.ascii = ascii;
    e.scan = scan;
    return e;
}

Button button_named(std::string_view word) {
    if (word == "left") return Button::left;
    if (word == "right") return Button::right;
    if (word == "middle") return Button::middle;
    bad({"unknown button '", word, "' (left, right or middle)"});
}

void no_more(std::string_view rest, std::string_view command) {
    if (!rest.empty()) {
        bad({"unexpected '", rest, "' after ", command});
    }
}

// Code 0 is no key of its own: the keyboard reads it only as the first
// half of a key without a character code, which is what `scan` is for. Nor
// can a file name hold a NUL byte.
void no_nul(std::string_view chars, std::string_view command) {
    if (chars.find('\0') != std::string_view::npos) {
        bad({command, " holds a NUL byte", (command == "shot" ? "" : " (key code 0; use scan)")});
    }
}

// For commands with exactly one argument: both a missing word and a second one end the line's
// parse. `what` completes the message "needs ...".
std::string_view one_word(std::string_view& rest, std::string_view command, const char* what) {
    const std::string_view word = next_word(rest);
    if (word.empty()) bad({command, " needs ", what});
    no_more(rest, command);
    return word;
}

// Where the parser stands: the clock the next event falls due at, the real
// time last told, and whether the settings are over (a wait or an event came).
struct Position {
    // Moved only by `wait` and never past max_script_ms.
    std::uint64_t clock = 0;
    // -1 until the first `real` line. Events carry the value along, and PacedReplay works out its
    // own real time for those that still have -1.
    std::int64_t real = -1;
    bool begun = false;
};

// Hands back the word itself, so the caller need only compare it with "on".
std::string_view on_off(std::string_view word, std::string_view command) {
    if (word == "on" || word == "off") return word;
    bad({command, " is on or off, not '", word, "'"});
}

// A setting of the run, allowed once and only before the first wait or event.
template <class T>
void setting(std::optional<T>& slot, T value, std::string_view command, const Position& at) {
    // `slot` is empty until the setting is met, which is how a second one is noticed, even with
    // the same value.
    if (at.begun) bad({command, " comes before every wait and event"});
    if (slot) bad({command, " is set twice"});
    slot = std::move(value);
}

// Reads the settings of one line; false when it is not a setting.
bool parse_setting(std::string_view command, std::string_view rest, const Position& at,
                   ScriptSettings& settings) {
    // `rest` is a copy, so when this returns false parse_line still has the whole argument text to
    // work on.
    if (command == "adapter") {
        const std::string_view name = one_word(rest, command, "vga, ega, herc or none");
        if (name != "vga" && name != "ega" && name != "herc" && name != "none") {
            bad({"unknown adapter '", name, "' (vga, ega, herc or none)"});
        }
        // Copied into a string, since the word is a view into the script's text, which the result
        // may outlive.
        setting(settings.adapter, std::string(name), command, at);
        return true;
    }
    if (command == "mouse-driver") {
        const std::string_view word = on_off(one_word(rest, command, "on or off"), command);
        setting(settings.mouse, word == "on", command, at);
        return true;
    }
    if (command == "version") {
        const std::string_view version = one_word(rest, command, "the program's version");
        setting(settings.version, std::string(version), command, at);
        return true;
    }
    return false;
}

// The commands the recorder never writes: a recording holds none of them.
constexpr std::string_view own_commands[] = {"text", "shot"};

// Appends the events of one non-blank, non-comment line.
void parse_line(std::string_view line, Position& at, ScriptSource source, ScriptResult& result) {
    std::string_view rest = line;
    const std::string_view command = next_word(rest);
    if (parse_setting(command, rest, at, result.settings)) return;
    // A recording that holds one of these is refused as a whole, not played without the line.
    if (source == ScriptSource::recording &&
        std::find(std::begin(own_commands), std::end(own_commands), command) !=
            std::end(own_commands)) {
        bad({command,
             " is not a recording's command (only a script file given with --script may "
             "hold it)"});
    }
    // Reached by every command that is no setting, `calendar` and `real` included, so settings
    // must stand before those as well.
    at.begun = true;
    std::uint64_t& clock = at.clock;
    std::vector<ScriptEvent>& out = result.events;
    // Stamps the event with the clock and real time reached so far. Its offset is filled in by
    // parse_script, which knows where the line starts.
    auto input = [&](const InputEvent& e) {
        ScriptEvent s;
        s.due = clock;
        s.input = e;
        s.real = at.real;
        out.push_back(s);
    };

    if (command == "wait") {
        const std::string_view word = one_word(rest, command, "a number of milliseconds");
        const std::optional<long> ms = number(word);
        if (!ms || *ms < 0) bad({"bad wait '", word, "'"});
        // The virtual clock moves a millisecond a poll while the game
        // waits for input: a longer script would poll on for ages.
        if (static_cast<std::uint64_t>(*ms) > max_script_ms - clock) {
            bad({"wait takes the clock past ", std::to_string(max_script_ms),
                 " ms (a day, the longest a script may run)"});
        }
        // The clock never exceeds max_script_ms, so the subtraction in the test above cannot wrap,
        // nor can this sum. After "wait 100" and "wait 50" the next event is due at 150.
        clock += static_cast<std::uint64_t>(*ms);
    } else if (command == "key") {
        if (rest.empty()) bad({"key needs a character or a code"});
        // One character stands for itself and anything longer is a code: "key 5" is the character
        // 5 (code 53), while "key 0x05" is code 5.
        if (rest.size() == 1) {
            no_nul(rest, command);
            // Through unsigned char, so that a byte from 0x80 up gives 128..255 and not a negative
            // code.
            input(key_event(static_cast<unsigned char>(rest[0]), 0));
        } else {
            const std::string_view word = one_word(rest, command, "a character or a code");
            input(key_event(static_cast<int>(code(word, "key code")), 0));
        }
    } else if (command == "text") {
        if (rest.empty()) bad({"text needs some characters"});
        no_nul(rest, command);
        // One event a character, all due at the same time. Blanks between words are kept; those at
        // either end of the text are already trimmed.
        for (char c : rest) input(key_event(static_cast<unsigned char>(c), 0));
    } else if (command == "scan") {
        const std::string_view word = one_word(rest, command, "a scan code");
        input(key_event(0, static_cast<int>(code(word, "scan code"))));
    } else if (command == "mouse") {
        const std::string_view xs = next_word(rest);
        const std::string_view ys = next_word(rest);
        no_more(rest, command);
        // A missing X or Y is an empty word, which number() refuses.
        const std::optional<long> x = number(xs);
        const std::optional<long> y = number(ys);
        if (!x || !y) bad({"mouse needs two numbers, X and Y"});
        // Clamped while still long, before the cast could cut a large value short: "mouse 700 -5"
        // becomes 639, 0. script_line holds the pointer to the same bounds.
        input(InputEvent::pointer_at(static_cast<int>(std::clamp(*x, 0L, 639L)),
                                     static_cast<int>(std::clamp(*y, 0L, 199L))));
    } else if (command == "press" || command == "release") {
        input(InputEvent::button_change(
            button_named(one_word(rest, command, "a button (left, right or middle)")),
            command == "press"));
    } else if (command == "shot") {
        if (rest.empty()) bad({"shot needs a file name"});
        // A file name ends at a NUL byte: the rest would be dropped unseen.
        no_nul(rest, command);
        ScriptEvent s;
        s.kind = ScriptEvent::Kind::shot;
        s.due = clock;
        // Takes the whole rest of the line, so a file name may hold blanks.
        s.file = std::string(rest);
        s.real = at.real;
        out.push_back(s);
    } else if (command == "close") {
        no_more(rest, command);
        // The same event as "end 0"; script_line writes status 0 in this form.
        input(InputEvent::end_of_run(0));
    } else if (command == "end") {
        const std::string_view word = one_word(rest, command, "an exit status");
        const std::optional<long> status = number(word);
        if (!status || *status < 0 || *status > 255) {
            bad({"bad exit status '", word, "' (0..255)"});
        }
        input(InputEvent::end_of_run(static_cast<int>(*status)));
    } else if (command == "calendar") {
        const std::string_view word = one_word(rest, command, "calendar seconds");
        const std::optional<long> seconds = number(word);
        if (!seconds) bad({"bad calendar seconds '", word, "'"});
        // A later setting at the same time replaces the earlier one.
        if (!result.calendar.empty() && result.calendar.back().due == clock) {
            result.calendar.back().seconds = *seconds;
        } else {
            // Kept in a list of its own, not among the events. Entries come in order of time
            // because the clock never goes back.
            result.calendar.push_back({clock, *seconds});
        }
    } else if (command == "real") {
        const std::string_view word = one_word(rest, command, "a number of milliseconds");
        const std::optional<long> ms = number(word);
        if (!ms || *ms < 0) bad({"bad real time '", word, "'"});
        // Equal times pass, and the starting -1 lets a first "real 0" through; 400 after 500 is
        // refused.
        if (*ms < at.real) {
            bad({"real time goes back from ", std::to_string(at.real), " ms"});
        }
        // Holds for every event that follows until the next `real` line; the recorder writes one
        // only when the time has changed.
        at.real = *ms;
    } else {
        bad({"unknown command '", command, "'"});
    }
}

}  // namespace

// The result is either the whole script or an error alone: each failure resets it first, so no
// events or settings of earlier lines remain beside the message.
ScriptResult parse_script(std::string_view text, const std::string& name, ScriptSource source) {
    ScriptResult result;
    if (text.size() > max_script_bytes) {
        result.error = name + ": longer than " + std::to_string(max_script_bytes) + " bytes";
        return result;
    }
    Position at;
    const std::string_view whole = text;
    int number = 0;
    while (!text.empty()) {
        // `text` is always the unread tail of `whole`, so the difference is where this line
        // starts: in "wait 5\nkey a\n" the second line has offset 7.
        const std::size_t offset = whole.size() - text.size();
        // With no newline left, substr takes all that remains, so a last line without one is
        // parsed too.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        // Measured before trimming and before comments are skipped, so a long comment or run of
        // blanks is refused as well.
        if (line.size() > max_line_bytes) {
            result = ScriptResult{};
            result.error = name + ":" + std::to_string(number) + ": line longer than " +
                           std::to_string(max_line_bytes) + " bytes";
            return result;
        }
        line = trim_right(trim_left(line));
        // Skipped lines have already been counted, so the numbers in messages match the file's own
        // lines.
        if (line.empty() || line.front() == '#') continue;
        // A line may add no event, one, or several (`text`); everything from this index on came
        // from this line and gets its offset.
        const std::size_t before = result.events.size();
        try {
            parse_line(line, at, source, result);
            for (std::size_t i = before; i < result.events.size(); ++i) {
                result.events[i].offset = offset;
            }
        } catch (const BadLine& bad) {
            result = ScriptResult{};
            result.error = name + ":" + std::to_string(number) + ": " + bad.what;
            return result;
        }
    }
    return result;
}

// `next` is the offset of the first line not played; without it the whole text counts. Trailing
// waits, real times, comments and blank lines are then dropped: "key a\nwait 5\nkey b\n" with
// `next` at 13 gives "key a\n".
std::string played_part(std::string_view text, std::optional<std::size_t> next) {
    std::string_view played = text.substr(0, std::min(next.value_or(text.size()), text.size()));
    while (!played.empty()) {
        std::string_view rest = played;
        // The line's own newline is set aside first, or rfind would find that one and not the end
        // of the line before.
        if (rest.back() == '\n') rest.remove_suffix(1);
        const std::size_t newline = rest.rfind('\n');
        const std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
        std::string_view line = trim_left(rest.substr(start));
        const std::string_view command = next_word(line);
        // Any other command ends the trimming, settings and `calendar` among them; lines further
        // up stay as they are, waits included.
        if (!command.empty() && command.front() != '#' && command != "wait" && command != "real") {
            break;
        }
        // Cuts the line but keeps the newline before it. At start 0 nothing is left and the loop
        // ends.
        played = played.substr(0, start);
    }
    std::string part(played);
    // A last line without a newline gets one, so that text added after it starts on its own line;
    // an empty part stays empty.
    if (!part.empty() && part.back() != '\n') part += '\n';
    return part;
}

}  // namespace korvane::recording
