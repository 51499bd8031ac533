// The SDL host: presents the emulated screen in its window, takes the
// keyboard and mouse, waits on the window's events and sounds the speaker;
// the clock, the input queue and the pacing of waits are the kit's.
#include "sdl_host.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "display_loss.h"
#include "events.h"
#include "gamepads.h"
#include "host/contrast.h"
#include "host/escape.h"
#include "host/live_host.h"
#include "host/picture.h"
#include "host/status.h"
#include "presenter.h"
#include "speaker.h"
#include "video_drivers.h"
#include "view.h"
#include "wayland_probe.h"

namespace korvane::sdl {

using host::InputEvent;
using host::Picture;
using host::Screen;

namespace {

using sdl::EventTranslator;
using sdl::Presenter;
using sdl::Speaker;

// The longest sleep of a wait while there is no window.
constexpr std::int64_t no_window_slice_us = 100000;
// The game's own status for a fatal error.
constexpr int display_lost_status = host::fatal_status;

class SdlHost final : public host::LiveHost {
  public:
    explicit SdlHost(const SdlOptions& options)
        : LiveHost(host::native_pacing),
          options_(options),
          board_(options.mouse_mapping),
          speaker_(std::make_unique<Speaker>(options.mute)) {
        // Ctrl+C in the terminal ends the program as usual, window or not.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }

    ~SdlHost() override {
        speaker_.reset();
        close_display();
        // With the display lost, quitting SDL would only talk to a server
        // that is gone; the program ends anyway.
        if (!display_lost_) SDL_Quit();
    }

    bool open_display() override {
        if (presenter_.is_open()) return true;
        if (!video_) {
            if (!choose_video_drivers()) return no_display("no video driver can show a window");
            sdl::catch_display_errors();
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return no_display(SDL_GetError());
            video_ = true;
        }
        if (!presenter_.open(options_.scale)) {
            const std::string why = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            video_ = false;
            return no_display(why);
        }
        sdl::watch_display(presenter_.window());
        SDL_ShowCursor(pointer_shown_ ? SDL_ENABLE : SDL_DISABLE);
        SDL_StartTextInput();
        gamepads_.start();  // without controllers, keys and mouse only
        frame_us_ = sdl::frame_interval_us(presenter_.refresh_rate());
        translator_ = EventTranslator{&board_};
        dirty_ = whole_ = true;
        return true;
    }

    // Controllers go with the window (and always before SDL_Quit, which
    // would free them under us).
    void close_display() override {
        gamepads_.stop();
        check_display();
        if (display_lost_) {
            presenter_.abandon();
            video_ = false;
            return;
        }
        if (presenter_.is_open()) sdl::forget_window();
        presenter_.close();
        if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        video_ = false;
    }

    void present(const Screen& screen) override {
        if (!presenter_.is_open() || display_lost_) return;
        if (options_.contrast ? look_.keep(screen) : !picture_.same_as(screen)) {
            picture_.copy_from(options_.contrast ? look_.looked() : screen);
            board_.update(screen);
            dirty_ = true;
            activity();
        }
        show_if_due();
    }

    void tone_on(int hz) override { speaker_->tone_on(hz, millis()); }
    void tone_off() override { speaker_->tone_off(millis()); }

    void show_pointer(bool shown) override {
        pointer_shown_ = shown;
        if (presenter_.is_open() && !display_lost_)
            SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    }

  private:
    friend bool sdl::display_available();

    // Whether SDL's video reaches a display, shut again at once; nothing is
    // said either way.
    bool video_reachable() {
        if (!choose_video_drivers() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return true;
    }

    // The game says it in its own words (its graphics error); this line
    // tells the player why.
    bool no_display(std::string why) const {
        if (!silent_wayland_.empty())
            why += "; no Wayland compositor answers at " + silent_wayland_;
        std::fprintf(stderr, "korvane: no display could be opened: %s\n",
                     host::escaped(why).c_str());
        return false;
    }

    // Unless the player names SDL's video driver, only the drivers that can
    // show a window here are tried.
    bool choose_video_drivers() {
        const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (named && *named) return true;
        std::vector<std::string> available;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
            available.emplace_back(SDL_GetVideoDriver(i));
        sdl::VideoEnvironment environment;
        environment.wayland_reachable =
            sdl::wayland_reachable(std::getenv("WAYLAND_SOCKET"), std::getenv("WAYLAND_DISPLAY"),
                                   std::getenv("XDG_RUNTIME_DIR"), [this](const std::string& path) {
                                       std::error_code error;
                                       if (!std::filesystem::exists(path, error)) return false;
                                       if (sdl::wayland_answers(path, sdl::wayland_answer_ms))
                                           return true;
                                       silent_wayland_ = path;
                                       return false;
                                   });
        std::string drivers = sdl::display_drivers(available, environment);
        if (drivers.empty()) return false;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        return true;
    }

    // Takes every event the window has and keeps what the game should see.
    void pump() {
        SDL_PumpEvents();
        drain();
        check_display();
    }

    // A display lost ends the run at once, with the status of a fatal error.
    void check_display() {
        if (display_lost_) return;
        const std::string loss = sdl::display_loss();
        if (loss.empty()) return;
        display_lost_ = true;
        std::fprintf(stderr, "korvane: %s\n", host::escaped(loss).c_str());
        input().clear();
        input().push(InputEvent::end_of_run(display_lost_status));
    }

    // Handles the events already taken from the window, without asking it again.
    void drain() {
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            handle(event);
        }
    }

    void handle(const SDL_Event& event) {
        translated_.clear();
        sdl::WindowChange change;
        if (!gamepads_.translate(event, translated_)) {
            change = translator_.translate(event, presenter_.pointer_area(), translated_);
        }
        if (!translated_.empty()) {
            for (const InputEvent& e : translated_) input().push(e);
            activity();
        }
        if (change.toggle_fullscreen) presenter_.toggle_fullscreen();
        if (change.textures_lost) presenter_.drop_textures();
        if (change.display_changed) frame_us_ = sdl::frame_interval_us(presenter_.refresh_rate());
        if (change.redraw || change.toggle_fullscreen) dirty_ = whole_ = true;
    }

    // Shows the latest picture unless one was shown less than a frame ago.
    void show_if_due() {
        if (!dirty_) return;
        std::int64_t now = now_us();
        if (now < next_frame_us_) return;
        presenter_.show(picture_, whole_);
        dirty_ = whole_ = false;
        next_frame_us_ = now + frame_us_;
    }

    bool window_shown() const { return presenter_.is_open() && !display_lost_; }

    void collect() override {
        if (!window_shown()) return;
        pump();
        show_if_due();
    }

    // A pending picture is shown at its frame; the speaker closes its
    // device once it has been quiet for a while.
    std::int64_t attend() override {
        speaker_->rest(millis());
        if (!window_shown()) return forever;
        show_if_due();
        return dirty_ ? next_frame_us_ : forever;
    }

    void wait_for_input(std::int64_t timeout_us, bool /*for_input*/) override {
        if (!window_shown()) {
            // While there is no window to bring input, sleeping is all a
            // wait can do.
            if (timeout_us == forever || timeout_us > no_window_slice_us)
                timeout_us = no_window_slice_us;
            std::this_thread::sleep_for(std::chrono::microseconds(timeout_us));
            return;
        }
        // Waiting pumps the window's events; it returns with the first one.
        int ms = host::timeout_ms(timeout_us);
        if (ms == 0) ms = 1;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, ms)) {
            handle(event);
            drain();
        }
        check_display();
    }

    SdlOptions options_;
    host::BoardCells board_;      // where the pointer selects a cell
    std::string silent_wayland_;  // a Wayland socket where no compositor answered
    std::unique_ptr<Speaker> speaker_;
    Presenter presenter_;
    host::ContrastLook look_;  // with --contrast, what is shown
    bool video_ = false;
    EventTranslator translator_{&board_};
    sdl::Gamepads gamepads_;
    std::vector<InputEvent> translated_;
    Picture picture_;
    bool dirty_ = false;
    bool whole_ = false;  // the window must be shown whole, not only what changed
    std::int64_t next_frame_us_ = 0;
    std::int64_t frame_us_ = sdl::frame_interval_us(0);
    bool pointer_shown_ = true;
    bool display_lost_ = false;
};

}  // namespace

bool display_available() {
    SdlHost probe(SdlOptions{});
    return probe.video_reachable();
}

std::unique_ptr<host::Host> make_sdl_host(const SdlOptions& options) {
    return std::make_unique<SdlHost>(options);
}

}  // namespace korvane::sdl
