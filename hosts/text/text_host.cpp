// The text host's steps: screens, keys taken and tones to the announcer,
// what it says written out whenever the game pauses, and the terminal's
// keys (Alt+D kept from the game) read while the game waits.
#include "text_host.h"

#include "host/announcer.h"
#include "host/live_host.h"
#include "host/pc_keys.h"
#include "host/terminal.h"
#include "host/terminal_input.h"

namespace korvane::text {
namespace {

using host::InputEvent;

class TextHost final : public host::LiveHost {
  public:
    TextHost() : LiveHost(host::native_pacing) {}
    ~TextHost() override {
        if (tty_.entered()) tty_.leave(line_open_ ? "\n" : "");
    }

    bool start(std::string& error) {
        if (!host::standard_streams_are_terminals() || !tty_.enter(host::TerminalUse::lines)) {
            error = "standard input and output are not a terminal";
            return false;
        }
        return true;
    }

    bool open_display() override { return true; }
    void close_display() override {}
    void present(const host::Screen& screen) override {
        announcer_.seen(screen);
        activity();
    }
    void tone_on(int hz) override { announcer_.tone(hz); }
    void tone_off() override {}
    void show_pointer(bool) override {}

  private:
    void taken(const InputEvent& key) override { announcer_.taken(key); }
    void pausing() override {
        for (const host::Said& said : announcer_.settle()) write(said);
    }

    // A sentence on a line of its own; the text page's words as written,
    // a new page on a new line.
    void write(const host::Said& said) {
        std::string out;
        if (said.page) {
            out = said.text;
            if (!line_open_ && out.starts_with('\n')) out.erase(0, 1);
        } else {
            out = (line_open_ ? "\n" : "") + said.text + "\n";
        }
        if (out.empty()) return;
        tty_.write(out);
        line_open_ = !out.ends_with('\n');
    }

    void handle(const host::TermEvent& e) {
        if (e.kind != host::TermEvent::Kind::key) return;
        if (e.alt && (e.key.ascii == 'd' || e.key.ascii == 'D')) {
            write({announcer_.describe(), false});
            return;
        }
        input().push(host::key_event(e.key));
        activity();
    }

    void read_input(int timeout_ms) {
        std::vector<host::TermEvent> events;
        if (tty_.wait_input(timeout_ms)) {
            char buffer[4096];
            const long n = tty_.read(buffer, sizeof buffer);
            if (n > 0) parser_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), events);
            if (parser_.pending()) escape_deadline_us_ = now_us() + host::escape_timeout_ms * 1000;
        }
        if (parser_.pending() && now_us() >= escape_deadline_us_) parser_.expire(events);
        for (const host::TermEvent& e : events) handle(e);
        // Nothing is drawn, so a resize or a return from the background
        // changes nothing.
        tty_.take_resized();
        tty_.take_resumed();
        if (tty_.input_ended() && !end_sent_) {
            end_sent_ = true;
            input().push(InputEvent::end_of_run(0));
        }
    }

    void collect() override { read_input(0); }
    std::int64_t attend() override { return parser_.pending() ? escape_deadline_us_ : forever; }
    void wait_for_input(std::int64_t timeout_us, bool /*for_input*/) override {
        read_input(host::timeout_ms(timeout_us));
    }

    host::Terminal tty_;
    host::InputParser parser_;
    host::Announcer announcer_;
    bool line_open_ = false;  // the last thing written ended within a line
    bool end_sent_ = false;
    std::int64_t escape_deadline_us_ = 0;
};

}  // namespace

std::unique_ptr<host::Host> make_text_host(std::string& error) {
    auto host = std::make_unique<TextHost>();
    if (!host->start(error)) return nullptr;
    return host;
}

}  // namespace korvane::text
