// Recording a run as a headless script: the virtual clock kept alongside
// the real one, input handed over at polls the replay reproduces, calendar
// readings, and the script's lines.
#include "record/recorder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "host/escape.h"

namespace korvane::recording {

using host::Button;
using host::InputEvent;
namespace {

// The most a wait for input moves the virtual clock. The replay jumps over
// such a wait at once, whatever its length, and the game times nothing
// across it; held short, a game left waiting for days (on its help page,
// over a weekend) stays within the day of waits a script may hold. The
// `real` lines keep the true pause for a replay at the recording's pace.
constexpr std::uint64_t longest_wait_for_input_ms = 60 * 1000;

const char* button_name(Button button) {
    switch (button) {
        case Button::left:
            return "left";
        case Button::right:
            return "right";
        case Button::middle:
            break;
    }
    return "middle";
}

// `text` as one word of a shell command line: as it is when nothing in it
// is special to the shell, otherwise quoted as $'...' with every byte
// outside printable ASCII escaped, so that it stays on its line and shows
// no control character on a terminal (a file name can hold a newline).
std::string shell_word(std::string_view text) {
    const auto plain = [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return std::isalnum(c) || c >= 0x80 || (c != 0 && std::strchr("_./,:=@%+-", c));
    };
    if (!text.empty() && std::all_of(text.begin(), text.end(), plain)) return std::string(text);
    return "$'" + host::escaped(text, '\'') + "'";
}

}  // namespace

std::string script_line(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::key: {
            // What the PC's keyboard buffer keeps of the key.
            const int ascii = event.ascii & 0xFF;
            if (ascii == 0) return "scan " + std::to_string(event.scan & 0xFF);
            // A printable character stands for itself, but a blank would
            // be trimmed away.
            if (ascii > ' ' && ascii < 127) return std::string("key ") + static_cast<char>(ascii);
            // A single digit would read back as that character: the codes
            // below 10 (Ctrl+A to Ctrl+I) are written in hexadecimal.
            if (ascii < 10) return "key 0x0" + std::to_string(ascii);
            return "key " + std::to_string(ascii);
        }
        case InputEvent::Kind::pointer:
            return "mouse " + std::to_string(std::clamp(event.x, 0, 639)) + " " +
                   std::to_string(std::clamp(event.y, 0, 199));
        case InputEvent::Kind::button:
            return std::string(event.down ? "press " : "release ") + button_name(event.button);
        case InputEvent::Kind::end:
            break;
    }
    return event.status == 0 ? "close" : "end " + std::to_string(event.status);
}

Recorder::Recorder(Host& inner, const std::string& path, const RecordingSettings& settings)
    : Forwarding(inner) {
    ready_ = path.empty() || file_.open(path);
    if (!ready_) return;
    real_start_ = inner.millis();
    calendar_ = {0, inner.seconds()};
    made_by_ = settings.made_by;
    settings_lines_ = {
        "adapter " + settings.adapter,
        std::string("mouse-driver ") + (settings.mouse ? "on" : "off"),
        "calendar " + std::to_string(calendar_.seconds),
    };
    if (!settings.version.empty()) {
        settings_lines_.insert(settings_lines_.begin(), "version " + settings.version);
    }
    if (!settings.continued.empty()) {
        std::string_view text = settings.continued;
        if (text.back() == '\n') text.remove_suffix(1);
        file_.write_line(text);
        return;
    }
    if (path.empty()) return;
    file_.write_line(first_comment(path));
    for (const std::string& line : settings_lines_) file_.write_line(line);
}

std::string Recorder::first_comment(const std::string& path) const {
    return "# " + made_by_ + "; replay: korvane --host=headless --script=" + shell_word(path);
}

bool Recorder::journal_to(const std::string& path, bool append) {
    struct stat held {};
    journal_bytes_ =
        append && stat(path.c_str(), &held) == 0 ? static_cast<std::uint64_t>(held.st_size) : 0;
    return journal_.open(path, append) && begin_journal(append);
}

bool Recorder::journal_to(int descriptor, const std::string& path, bool append) {
    struct stat held {};
    journal_bytes_ = fstat(descriptor, &held) == 0 ? static_cast<std::uint64_t>(held.st_size) : 0;
    return journal_.append_to(descriptor, path) && begin_journal(append);
}

bool Recorder::begin_journal(bool append) {
    journal_full_ = false;
    if (!append) {
        // The journal is renamed when its game is kept.
        journal_line(first_comment("FILE"));
        for (const std::string& line : settings_lines_) journal_line(line);
    }
    return !journal_.failed();
}

bool Recorder::journal_line(const std::string& line) {
    if (journal_.failed() || journal_full_) return false;
    if (journal_bytes_ + line.size() + 1 > journal_room) {
        journal_full_ = true;
        return false;
    }
    journal_.write_line(line);
    journal_bytes_ += line.size() + 1;
    return true;
}

void Recorder::continue_from(const Continuation& at) {
    now_ = at.now;
    written_ = at.written;
    calendar_ = at.calendar;
    read_at_.reset();
    quiet_at_.reset();
    due_.reset();
    real_written_ = at.real;
    real_offset_ = static_cast<std::uint64_t>(std::max<std::int64_t>(at.real, 0));
    real_start_ = inner().millis();
    calendar_held_ = true;
}

void Recorder::take_input() {
    InputEvent event;
    // A host whose run has ended (a trace that failed) says so at every poll.
    while ((held_.empty() || held_.back().kind != InputEvent::Kind::end) && inner().poll(event)) {
        held_.push_back(event);
    }
}

bool Recorder::poll(InputEvent& event) {
    if (file_.failed()) {
        event = InputEvent::end_of_run(host::output_failed_status);
        return true;
    }
    take_input();
    // Without a wait that ended early for it, input falls due at this poll,
    // unless a poll has already found nothing at this time.
    if (held_.empty() || (!due_ && quiet_at_ == now_)) {
        quiet_at_ = now_;
        return false;
    }
    event = held_.front();
    held_.pop_front();
    record(event, due_.value_or(now_));
    due_.reset();
    return true;
}

void Recorder::wait(int ms) {
    if (ms == 0 || due_) return;  // the replay's wait returns at once too
    take_input();
    if (!held_.empty()) {
        // Input is already there: the replay's wait ends a millisecond on, at it.
        due_ = ++now_;
        return;
    }
    const std::uint64_t start = real_ms();
    if (ms < 0) {
        while (held_.empty()) {
            inner().wait(-1);
            take_input();
        }
        now_ += std::clamp<std::uint64_t>(real_ms() - start, 1, longest_wait_for_input_ms);
        due_ = now_;
        return;
    }
    const std::uint64_t length = static_cast<std::uint64_t>(ms);
    for (std::uint64_t elapsed = 0; elapsed < length; elapsed = real_ms() - start) {
        inner().wait(static_cast<int>(length - elapsed));
        take_input();
        if (!held_.empty()) {
            now_ += std::clamp<std::uint64_t>(real_ms() - start, 1, length);
            due_ = now_;
            return;
        }
    }
    now_ += length;
}

void Recorder::idle() {
    // With input waiting, polling again at once is all the real host would do.
    if (held_.empty()) inner().idle();
    ++now_;
}

std::int64_t Recorder::seconds() {
    if (read_at_ == now_ || calendar_held_) {
        read_at_ = now_;
        return calendar_reading(calendar_, now_, false);
    }
    read_at_ = now_;
    const std::int64_t reading = inner().seconds();
    if (reading != host::calendar_reading(calendar_, now_, false)) {
        calendar_ = {now_, reading};
        move_to(now_);
        write("calendar " + std::to_string(reading));
    }
    return reading;
}

void Recorder::record(const InputEvent& event, std::uint64_t due) {
    // The journal stops short of the host's end of the run, its wait
    // included: it ends where the game can go on.
    const bool journaled = event.kind != InputEvent::Kind::end;
    move_to(due, journaled);
    const std::int64_t real = static_cast<std::int64_t>(real_ms());
    if (real != real_written_) {
        real_written_ = real;
        write("real " + std::to_string(real), journaled);
    }
    write(script_line(event), journaled);
}

void Recorder::move_to(std::uint64_t due, bool journaled) {
    if (due <= written_) return;
    write("wait " + std::to_string(due - written_), journaled);
    written_ = due;
}

void Recorder::write(const std::string& line, bool journaled) {
    file_.write_line(line);
    // The journal, given up once it fails, never ends the run.
    if (journaled && journal_line(line)) ++journal_lines_;
}

}  // namespace korvane::recording
