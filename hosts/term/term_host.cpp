// The terminal host: presents the emulated screen through the painter,
// sending only what changed; turns the terminal's input into keys and mouse
// events; waits in poll() on the terminal, so that a waiting game costs
// next to nothing. The clock, the input queue and the pacing of waits are
// the kit's.
#include "term_host.h"

#include <unistd.h>

#include <vector>

#include "host/contrast.h"
#include "host/live_host.h"
#include "host/output_file.h"
#include "host/terminal.h"
#include "host/terminal_input.h"
#include "painter.h"
#include "pointer.h"
#include "terminfo.h"

namespace korvane::term {

namespace {

using host::InputEvent;
using host::InputParser;
using host::TermEvent;
using host::Terminal;

// How long the terminal has to answer the start-up queries.
constexpr int query_ms = 300;

class TerminalHost final : public TermHost {
  public:
    explicit TerminalHost(const TermOptions& options)
        : options_(options), board_(options.mouse_mapping) {}

    ~TerminalHost() override { tty_.leave(painter_ ? painter_->final_page() : std::string()); }

    bool start(std::string& error) {
        if (!host::standard_streams_are_terminals()) {
            error = "standard input and output are not a terminal";
            return false;
        }
        error = unusable_terminal(environ);
        if (!error.empty()) return false;
        // The log is made only once the terminal is known to be there.
        if (!options_.log_path.empty() && !log_.open(options_.log_path)) {
            error = log_.error();
            return false;
        }
        if (!tty_.enter()) {
            error = "standard input and output are not a terminal";
            return false;
        }
        TermAbilities abilities = abilities_from_environment(environ);
        ask(abilities);
        const TermMode mode = choose_mode(options_.mode, abilities);
        reply_cells_ = {abilities.cell_width, abilities.cell_height};
        const TermSize size = measured();
        const Colours colours = colours_for(mode, abilities);
        painter_ = std::make_unique<Painter>(mode, colours, size, !abilities.utf8);
        log("mode " + std::string(mode_name(mode)) +
            (colours == Colours::direct    ? " truecolour "
             : colours == Colours::palette ? " 256 "
                                           : " 16 ") +
            (abilities.utf8 ? "" : "ascii ") + std::to_string(size.columns) + "x" +
            std::to_string(size.rows) + " cell " + std::to_string(size.cell_width) + "x" +
            std::to_string(size.cell_height));
        send(painter_->clear());
        return true;
    }

    bool open_display() override { return true; }
    void close_display() override {}

    void present(const host::Screen& screen) override {
        board_.update(screen);
        if (options_.contrast && !look_.keep(screen)) return;
        const std::string bytes = painter_->show(options_.contrast ? look_.looked() : screen);
        if (bytes.empty()) return;
        send(bytes);
        activity();
    }

    // A terminal over SSH has no speaker: silent, or the bell when asked.
    void tone_on(int /*hz*/) override {
        if (options_.bell) send("\a");
    }
    void tone_off() override {}
    // The terminal's own mouse pointer is the player's; nothing to show or hide.
    void show_pointer(bool /*shown*/) override {}

    void trace(std::string_view event) override { log(std::string(event)); }

    bool finish() override { return log_.close(); }
    const std::string& error() const override { return log_.error(); }

    void show_notice(std::string_view line) override {
        log("notice " + std::string(line));
        send(painter_->set_notice(std::string(line)));
    }

  private:
    struct Cells {
        int width = 0;
        int height = 0;
    };

    void log(const std::string& line) {
        if (options_.log_path.empty() || log_.failed()) return;
        log_.write_line(std::to_string(now_us() / 1000) + " " + line);
        // A log that cannot be written ends the run, as a trace does.
        if (log_.failed()) input().push(InputEvent::end_of_run(host::output_failed_status));
    }

    void send(std::string_view bytes) {
        if (bytes.empty()) return;
        tty_.write(bytes);
        log("out " + std::to_string(bytes.size()));
    }

    // Asks the terminal what it can draw; keys typed meanwhile are kept.
    void ask(TermAbilities& abilities) {
        tty_.write(mode_queries);
        bool done = false;
        const std::int64_t deadline = now_us() + std::int64_t{query_ms} * 1000;
        std::vector<TermEvent> events;
        while (!done) {
            const std::int64_t left = deadline - now_us();
            if (left <= 0) break;
            if (!tty_.wait_input(host::timeout_ms(left))) continue;
            char buffer[4096];
            const long n = tty_.read(buffer, sizeof buffer);
            if (n <= 0) break;
            events.clear();
            parser_.feed(std::string_view(buffer, static_cast<std::size_t>(n)), events);
            for (const TermEvent& e : take_replies(events, abilities, done)) early_.push_back(e);
        }
    }

    void handle(const TermEvent& e) {
        switch (e.kind) {
            case TermEvent::Kind::key:
                pointer_events_.clear();
                pointer_.release_all(pointer_events_);
                for (const InputEvent& p : pointer_events_) input().push(p);
                input().push(host::key_event(e.key));
                break;
            case TermEvent::Kind::mouse: {
                pointer_events_.clear();
                pointer_.report(e, painter_->pointer_area(), pointer_events_);
                for (const InputEvent& p : pointer_events_) input().push(p);
                break;
            }
            default:
                return;  // late replies to the start-up queries
        }
        activity();
    }

    void feed(std::string_view bytes) {
        std::vector<TermEvent> events;
        parser_.feed(bytes, events);
        for (const TermEvent& e : events) handle(e);
        if (parser_.pending()) escape_deadline_us_ = now_us() + host::escape_timeout_ms * 1000;
    }

    void expire_escape() {
        if (!parser_.pending() || now_us() < escape_deadline_us_) return;
        std::vector<TermEvent> events;
        parser_.expire(events);
        for (const TermEvent& e : events) handle(e);
    }

    // The terminal's input ended (it was closed): the run ends, as when a
    // window is closed.
    void closed() {
        if (end_sent_) return;
        end_sent_ = true;
        input().push(InputEvent::end_of_run(0));
    }

    // The terminal's size; its cells' size in pixels from its reply to the
    // start-up queries where the system does not know it.
    TermSize measured() {
        TermSize size = tty_.size();
        if (size.cell_width <= 0 && reply_cells_.width > 0) {
            size.cell_width = reply_cells_.width;
            size.cell_height = reply_cells_.height;
        }
        return size;
    }

    // A resize or a return from the background: everything drawn again.
    void refit() {
        const TermSize size = measured();
        send(painter_->refit(size));
        log("refit " + std::to_string(size.columns) + "x" + std::to_string(size.rows));
    }

    // Takes what input there is, waiting at most timeout_ms for it.
    void read_input(int timeout_ms) {
        if (!early_.empty()) {
            // Keys typed while the terminal was being asked, in their order.
            for (const TermEvent& e : early_) handle(e);
            early_.clear();
        }
        if (tty_.take_resized() || tty_.take_resumed()) refit();
        if (tty_.wait_input(timeout_ms)) {
            char buffer[4096];
            const long n = tty_.read(buffer, sizeof buffer);
            if (n > 0) feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        }
        if (tty_.input_ended()) closed();
        if (tty_.take_resized() || tty_.take_resumed()) refit();
        expire_escape();
    }

    void collect() override { read_input(0); }

    // An escape sequence left unfinished is given up on at its deadline.
    std::int64_t attend() override { return parser_.pending() ? escape_deadline_us_ : forever; }

    void wait_for_input(std::int64_t timeout_us, bool /*for_input*/) override {
        read_input(host::timeout_ms(timeout_us));
    }

    TermOptions options_;
    host::BoardCells board_;  // where the pointer selects a cell
    host::OutputFile log_;
    Terminal tty_;
    InputParser parser_;
    host::ContrastLook look_;  // with --contrast, what is shown
    std::vector<TermEvent> early_;
    PointerTracker pointer_{&board_};
    std::vector<InputEvent> pointer_events_;
    std::unique_ptr<Painter> painter_;
    Cells reply_cells_;
    bool end_sent_ = false;
    std::int64_t escape_deadline_us_ = 0;
};

}  // namespace

bool terminal_available() {
    return host::standard_streams_are_terminals();
}

std::unique_ptr<TermHost> make_term_host(const TermOptions& options, std::string& error) {
    auto host = std::make_unique<TerminalHost>(options);
    if (!host->start(error)) return nullptr;
    return host;
}

}  // namespace korvane::term
