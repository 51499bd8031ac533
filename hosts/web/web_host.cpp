// The browser host's presenting, speaker, clock and calendar. Waiting (the
// kit's, with the page's pacing) unwinds the game's stack to the browser
// (Asyncify) until input arrives or the time is up; nothing runs in between.
#include "web_host.h"

#include <emscripten/emscripten.h>

#include <ctime>
#include <string>
#include <utility>

#include "canvas.h"
#include "host/announcer.h"
#include "host/contrast.h"
#include "host/live_host.h"
#include "host/picture.h"
#include "host/screen_text.h"
#include "input.h"
#include "page.h"

namespace korvane::web {

namespace {

// The browser's clock, in microseconds since the page's host started.
class PageClock final : public host::Clock {
  public:
    std::int64_t now_us() override {
        return static_cast<std::int64_t>((emscripten_get_now() - start_ms_) * 1000.0);
    }

  private:
    double start_ms_ = emscripten_get_now();
};

class WebHost;
WebHost* the_host = nullptr;  // for the page's frame and hook calls

class WebHost final : public host::LiveHost, private Input::Listener {
  public:
    explicit WebHost(const WebOptions& options)
        : LiveHost(host::page_pacing, std::make_unique<PageClock>()),
          options_(options),
          start_seconds_(options.epoch ? *options.epoch
                                       : static_cast<std::int64_t>(std::time(nullptr))),
          board_(options.mouse_mapping),
          input_(input(), canvas_, board_, *this) {
        korvane_js_init(options.mute ? 1 : 0);
        canvas_.measure();
        input_.attach();
        the_host = this;
    }

    ~WebHost() override {
        if (the_host == this) the_host = nullptr;
    }

    // The canvas is always there; the text page shows on it before the
    // graphics start and after they end.
    bool open_display() override { return true; }
    void close_display() override {}

    // Only a changed picture is copied; it is drawn as soon as the game
    // hands back to the browser, at most once for each of its paints,
    // however often it changes meanwhile.
    void present(const host::Screen& screen) override {
        text_page_ = screen.text != nullptr;
        if (!look_.keep(screen)) return;
        picture_.copy_from(contrast_ ? look_.looked() : screen);
        board_.update(screen);
        announcer_.seen(screen);
        if (host::ScreenText said = host::screen_text(screen); said != said_) {
            said_ = std::move(said);
            korvane_js_screen_text(said_.message.c_str(), said_.left.c_str(), said_.right.c_str());
        }
        activity();
        korvane_js_request_frame();
    }

    void tone_on(int hz) override {
        announcer_.tone(hz);
        korvane_js_tone_on(hz);
    }
    void tone_off() override { korvane_js_tone_off(); }
    void show_pointer(bool shown) override { korvane_js_show_pointer(shown ? 1 : 0); }

    std::int64_t seconds() override {
        if (options_.frozen_time) return start_seconds_;
        return start_seconds_ + static_cast<std::int64_t>(millis() / 1000);
    }

    void trace(std::string_view event) override {
        korvane_js_trace(static_cast<double>(now_us()) / 1000.0, std::string(event).c_str());
    }

    // Called once a change is to be drawn (see korvane_js_request_frame).
    void draw_frame() { canvas_.draw(picture_); }
    const host::Picture& picture() const { return picture_; }
    const std::vector<std::uint8_t>& rgba() { return canvas_.rgba(picture_); }
    // The page's controls: a character typed, the canvas's box changed.
    void typed(char c) { input_.typed(c); }
    void pad(int index, const host::PadState& state) { input_.pad(index, state); }
    void pad_gone(int index) { input_.pad_gone(index); }
    void relayout() {
        if (canvas_.measure()) korvane_js_request_frame();
    }
    Input& page_input() { return input_; }
    // The page's "Contrast" switch: the screen kept is shown in that look.
    void set_contrast(bool on) {
        if (on == contrast_) return;
        contrast_ = on;
        picture_.copy_from(contrast_ ? look_.looked() : look_.drawn());
        korvane_js_request_frame();
    }
    // The page's "Describe the board", as Alt+D.
    void describe_board() override { korvane_js_announce(announcer_.describe().c_str(), 0); }

  private:
    // Yields to the browser until input arrives or the time is up.
    void wait_for_input(std::int64_t timeout_us, bool for_input) override {
        korvane_js_sleep(host::timeout_ms(timeout_us), for_input ? 1 : 0);
    }

    void arrived() override {
        activity();
        korvane_js_wake();
    }

    bool on_text_page() const override { return text_page_; }

    // What the game did is said when it pauses, and the page's list of the
    // board's cells (or the text page's lines) follows the screen.
    void taken(const host::InputEvent& key) override { announcer_.taken(key); }
    void pausing() override {
        const std::vector<host::Said> said = announcer_.settle();
        if (said.empty()) return;
        for (const host::Said& s : said) korvane_js_announce(s.text.c_str(), s.page ? 1 : 0);
        show_board();
    }
    void show_board() {
        std::string rows;
        std::string holders;
        const host::BoardCells& cells = announcer_.cells();
        if (!announcer_.on_text_page()) {
            for (int length : cells.rows())
                rows += (rows.empty() ? "" : " ") + std::to_string(length);
            for (host::Holder h : announcer_.board().holders)
                holders += h == host::Holder::yours       ? 'y'
                           : h == host::Holder::computers ? 'c'
                                                          : 'e';
        }
        const std::string& page = announcer_.on_text_page() ? announcer_.page() : std::string();
        const int cursor = announcer_.board().cursor;
        if (rows == shown_rows_ && holders == shown_holders_ && page == shown_page_ &&
            cursor == shown_cursor_)
            return;
        shown_rows_ = rows;
        shown_holders_ = holders;
        shown_page_ = page;
        shown_cursor_ = cursor;
        korvane_js_board(rows.c_str(), holders.c_str(), cursor, page.c_str());
    }

    WebOptions options_;
    std::int64_t start_seconds_;
    Canvas canvas_;
    host::BoardCells board_;  // where the pointer selects a cell
    Input input_;
    host::Picture picture_;
    bool text_page_ = true;  // the text page shows before graphics start
    host::ScreenText said_;  // as the page's live region last had it
    host::Announcer announcer_;
    // The screen last shown, as drawn, for the contrast look (the page's
    // switch changes it at any time).
    host::ContrastLook look_;
    bool contrast_ = options_.contrast;
    // The board as the page's list last showed it.
    std::string shown_rows_;
    std::string shown_holders_;
    std::string shown_page_;
    int shown_cursor_ = -1;
};

}  // namespace

std::unique_ptr<host::Host> make_web_host(const WebOptions& options) {
    return std::make_unique<WebHost>(options);
}

void announce_end(int status, const char* recording) {
    korvane_js_ended(status, recording);
}

void announce_summary(const char* line) {
    korvane_js_summary(line);
}

void announce_journal(const char* path) {
    korvane_js_journal(path);
}

bool restore_journal(const char* path) {
    return korvane_js_restore_journal(path) != 0;
}

int restore_link(const char* path) {
    return korvane_js_restore_link(path);
}

}  // namespace korvane::web

// The page's calls into the host.
extern "C" {

EMSCRIPTEN_KEEPALIVE void korvane_web_frame() {
    using korvane::web::the_host;
    if (the_host) the_host->draw_frame();
}

EMSCRIPTEN_KEEPALIVE int korvane_web_frame_width() {
    using korvane::web::the_host;
    return the_host ? the_host->picture().width : 0;
}

EMSCRIPTEN_KEEPALIVE int korvane_web_frame_height() {
    using korvane::web::the_host;
    return the_host ? the_host->picture().height : 0;
}

EMSCRIPTEN_KEEPALIVE const unsigned char* korvane_web_frame_rgba() {
    using korvane::web::the_host;
    return the_host ? the_host->rgba().data() : nullptr;
}

// The page's controls: `character` (printable ASCII) as the keyboard types it.
EMSCRIPTEN_KEEPALIVE void korvane_web_type(int character) {
    using korvane::web::the_host;
    if (the_host && character >= 32 && character <= 126)
        the_host->typed(static_cast<char>(character));
}

// Gamepad `index` (the Gamepad API's standard layout) as the page last
// polled it: `held` has a bit per host::PadButton, (x, y) is the left stick.
EMSCRIPTEN_KEEPALIVE void korvane_web_pad(int index, int held, double x, double y) {
    using korvane::web::the_host;
    if (!the_host) return;
    korvane::host::PadState state;
    for (std::size_t b = 0; b < korvane::host::pad_buttons; ++b)
        state.held[b] = (held >> b & 1) != 0;
    state.x = x;
    state.y = y;
    the_host->pad(index, state);
}

EMSCRIPTEN_KEEPALIVE void korvane_web_pad_gone(int index) {
    using korvane::web::the_host;
    if (the_host) the_host->pad_gone(index);
}

// The page's "Contrast" switch: 1 for the contrast look, 0 for the screen as drawn.
EMSCRIPTEN_KEEPALIVE void korvane_web_set_contrast(int on) {
    using korvane::web::the_host;
    if (the_host) the_host->set_contrast(on != 0);
}

// The page's "Describe the board": the board said, as Alt+D says it.
EMSCRIPTEN_KEEPALIVE void korvane_web_describe() {
    using korvane::web::the_host;
    if (the_host) the_host->describe_board();
}

// The page's events (see korvane_js_listen): a key pressed on the document
// (`modifiers`: 1 Shift, 2 Ctrl, 4 Alt, 8 Meta), 1 when the game takes it;
// the mouse over the canvas (`kind`: 0 down, 1 up, 2 move) at (x, y) CSS
// pixels from its top left, 1 when the browser is to do nothing more with
// it; a touch there (0 start, 1 move, 2 end, 3 cancel); the focus lost.
EMSCRIPTEN_KEEPALIVE int korvane_web_key(const char* key, int modifiers, int repeat) {
    using korvane::web::the_host;
    return the_host && the_host->page_input().key(key, modifiers & 1, modifiers & 2, modifiers & 4,
                                                  modifiers & 8, repeat != 0);
}

EMSCRIPTEN_KEEPALIVE int korvane_web_mouse(int kind, int x, int y, int button) {
    using korvane::web::Input;
    using korvane::web::the_host;
    return the_host &&
           the_host->page_input().mouse(static_cast<Input::MouseEvent>(kind), x, y, button);
}

EMSCRIPTEN_KEEPALIVE void korvane_web_touch(int kind, int x, int y) {
    using korvane::web::Input;
    using korvane::web::the_host;
    if (the_host) the_host->page_input().touch(static_cast<Input::TouchEvent>(kind), x, y);
}

EMSCRIPTEN_KEEPALIVE void korvane_web_blur() {
    using korvane::web::the_host;
    if (the_host) the_host->page_input().release_all();
}

// The canvas's box on the page changed (the window resized, the controls
// shown or hidden).
EMSCRIPTEN_KEEPALIVE void korvane_web_resized() {
    using korvane::web::the_host;
    if (the_host) the_host->relayout();
}
}
